/*
 * Drives the spawner by messages on the bus, or by direct calls, in a world of hand-built animals
 * and spawn points. Spawn requests go through the plain or the capped entity manager into one
 * shared world, where the tests look up the results by name and position. The play reset and the
 * challenge set-up move existing animals to spawn points. What they did shows in the animals'
 * positions, the events their behaviour graphs received, their variables, and the error and report
 * logs. Points stand at different x positions, so one coordinate tells which point was taken.
 */
#include "ai/JVRPropKeys.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/SpawningFakes.h"
#include "entity/gameplay/ZKEntityTeleportPoints.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntityPlacementDefault.h"
#include "game/entity/QXEntitySpawnPoints.h"
#include "game/entity/QXEntitySpawner.h"
#include "game/entity/QXInstanceCappedEntityManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullBehaviorComponent.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Creates entities from spawn requests also through createEntity, as the spawner asks.
class SpawnerEntityMgr : public CreatingEntityMgr
{
public:
    explicit SpawnerEntityMgr(IZKUMessageHandler& bus) : CreatingEntityMgr(bus), mGroupBus(bus) {}

    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const& id,
                                unsigned int const& parent) override
    {
        // The group ends with this call, so the returned handle stays valid only if something
        // other than the group holds the entity.
        ZKEntityVectorGroup group(mGroupBus);
        return createEntityAddToGroup(std::move(description), id, group, parent);
    }

private:
    IZKUMessageHandler& mGroupBus;
};

// Serves the placement file when one is set.
class PlacementResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // Both name and type have to match, or the answer is null. It is also null for the right
        // request while no file is set, which is how a test runs without a placement file.
        bool const asked =
            name == ZKUResourceName(QXEntityPlacementDefault::kPlacementFile) && type == kResourceTypePMap;
        return asked ? ZKURefCountedConstPtr<IZKUResource>(file) : nullptr;
    }

    ZKURefCountedPtr<IZKPropertyMap> file;
};

// Logs the events sent to an animal's behaviour graph.
class RecordingGraph : public NullBehaviorComponent
{
public:
    explicit RecordingGraph(std::vector<std::string>& log) : mLog(log) {}
    void addEvent(ZKStringToken const& event) override { mLog.emplace_back(event.getStr().c_str()); }

private:
    // Refers to a vector inside the fixture's map of events. Adding other names to a std::map
    // leaves it in place, but clearing the map destroys it, so a graph must not receive events
    // after that.
    std::vector<std::string>& mLog;
};

// Logs the name of every map it operates on.
class NamingOperator : public IZKPropertyMapOperator
{
public:
    explicit NamingOperator(std::vector<std::string>& log) : mLog(log) {}
    void operate(IZKPropertyMap& map) override { mLog.emplace_back(map.getStringToken(kNameToken).getStr().c_str()); }

private:
    std::vector<std::string>& mLog;
};

ZKUTransform at(float x)
{
    ZKUTransform t;
    t.setTranslation(ZKUVector3(x, 0.0f, 0.0f));
    return t;
}

// Reads where the entity stands now, which changes when it is moved. spawnedX reads the transform
// property instead, which holds the place asked for at creation.
float xOf(IZKEntity const& entity)
{
    return entity.getWorldTransform().getTranslation().x;
}

// Where a spawned entity was asked to stand.
float spawnedX(ZKEntityHandle handle)
{
    return handle->getPropertyConst<ZKUTransform>(kTransformToken).getTranslation().x;
}

} // namespace

class QXEntitySpawnerTest : public EntityTest
{
protected:
    QXEntitySpawnerTest()
    {
        QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The capped manager is given no entity manager, only these settings. The setting leads it
        // to mEntities, so capped and plain spawns end up in the same world.
        mSettings.setting = &mSetting;
        // Ball is the one kind with a cap: three may exist, and a fourth pushes out the oldest.
        // Any other kind, such as Cube, is refused by the capped manager.
        mCapped.setInstanceCap(ZKStringToken("Ball"), ZKIdentifier(ZKStringToken("Ball")), 1, 3);
    }

    // Builds the spawner at the first call and returns the same one afterwards, so a test can
    // arrange its world and files before the spawner exists.
    QXEntitySpawner& spawner()
    {
        if (!mSpawner)
        {
            mSpawner.emplace(mBus, QXEntitySpawner::Services{mEntities, mCapped, mTeleporter, mResources, mRandom,
                                                             mErrors, &mReports});
        }
        return *mSpawner;
    }

    // An entity of the world built over the map, named, at x, with a graph logging to the log.
    IZKEntity& place(ZKURefCountedPtr<IZKPropertyMap> const& map, char const* name, float x)
    {
        // Takes the number from the entity manager's own counter and moves it on, so that two
        // entities placed here do not share a GUID.
        map->setProperty(kGUIDToken, mEntities.nextGUID++, kAllocBucketGeneral);
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kTransformToken, at(x), kAllocBucketGeneral);
        // The log is found by name, so entities placed under the same name write to the same
        // vector.
        map->setProperty(kBehaviorComponentToken,
                         ZKURefCountedPtr<IZKBehaviorComponent>(new RecordingGraph(mEvents[name])), kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity = build(map);
        entity->setWorldTransform(at(x), false);
        mEntities.adopt(entity);
        mEntities.addEntityToWorld(*entity);
        // The local counted reference ends here, so the result is good only as long as mEntities
        // holds the entity it has adopted.
        return *entity;
    }

    IZKEntity& animal(char const* name, float x, std::optional<unsigned int> needs = std::nullopt,
                      bool canSpawn = true)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
        map->setProperty(kCanSpawnAtInteractionPointToken, canSpawn, kAllocBucketGeneral);
        // The play reset stores the initial behaviour in this map, so an animal needs one to
        // receive it.
        map->setProperty(kEntityVariablesToken, newMap(), kAllocBucketGeneral);
        // An animal without a needs type differs from one with type 0: the play reset sends the
        // first to a drink point and the second to a play performance point. The property is
        // therefore left out, not set to 0.
        if (needs)
        {
            map->setProperty(kPersonalityNeedsToken, *needs, kAllocBucketGeneral);
        }
        return place(map, name, x);
    }

    // A spawn point offering the listed perception types, each with the performance type and
    // event when given.
    struct Offer
    {
        ePerceptionInfoTypes type;
        std::optional<ePerformanceTypes> performance = std::nullopt;
        char const* event = nullptr;
    };
    IZKEntity& spawnPoint(char const* name, float x, std::vector<Offer> const& offers, bool generic = false)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSpawnPointToken, true, kAllocBucketGeneral);
        map->setProperty(kIncludePointInGenericPlacementToken, generic, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKPropertyVector> const list(new ZKPropertyVector);
        for (Offer const& offer : offers)
        {
            // The new map is already part of the list when it is returned, so the properties set
            // on it below end up in the list.
            ZKURefCountedPtr<IZKPropertyMap> const element = ZKAPropertyMapList::appendNewMap(*list, kAllocBucketGeneral, kAllocBucketGeneral);
            element->setProperty(kPerceptionInfoTypeToken, offer.type, kAllocBucketGeneral);
            if (offer.performance)
            {
                ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
                parameters->setProperty(kPerformanceTypeToken, *offer.performance, kAllocBucketGeneral);
                // The event lies in the parameters map, which exists only for an offer with a
                // performance type. An event given without one is therefore not stored.
                if (offer.event != nullptr)
                {
                    parameters->setProperty(kPerformanceEventToken, ZKStringToken(offer.event), kAllocBucketGeneral);
                }
                element->setProperty(kObjectParametersToken, parameters, kAllocBucketGeneral);
            }
        }
        map->setProperty(kPerceptionInfoTypeListToken, ZKURefCountedPtr<IZKPropertyVector>(list), kAllocBucketGeneral);
        return place(map, name, x);
    }

    // The placement file: the bias and, per perception type, the event.
    void placementFile(int bias, std::vector<std::pair<ePerceptionInfoTypes, char const*>> const& events)
    {
        mResources.file = newMap();
        mResources.file->setProperty(kNeedsBiasSpawnPercentageToken, bias, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKPropertyVector> const list(new ZKPropertyVector);
        // The events form an ordered list and not a map, so a perception type may appear twice.
        // The reset test uses this to check that the later entry counts.
        for (auto const& [type, event] : events)
        {
            ZKURefCountedPtr<IZKPropertyMap> const element = ZKAPropertyMapList::appendNewMap(*list, kAllocBucketGeneral, kAllocBucketGeneral);
            element->setProperty(kPerceptionInfoTypeToken, type, kAllocBucketGeneral);
            element->setProperty(kEventToSendToken, ZKStringToken(event), kAllocBucketGeneral);
        }
        mResources.file->setProperty(kPerceptionInfoEventsToken, ZKURefCountedPtr<IZKPropertyVector>(list), kAllocBucketGeneral);
    }

    void send(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        // The spawner is built on demand, so it has to exist before the message goes out, or the
        // first request would pass it by.
        spawner();
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }

    // The flag decides what becomes of the event of the point an animal is placed at: true stores
    // it as the animal's initial behaviour, false sends it to the behaviour graph.
    void reset(bool initialBehavior)
    {
        spawner();
        mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::ExhibitPlayReset, initialBehavior));
    }

    // An animal without a variables map gives the same result as one whose initial behaviour was
    // not set, so callers cannot tell the two apart.
    static std::string initialBehavior(IZKEntity& animal)
    {
        ZKURefCountedPtr<IZKPropertyMap> const variables = animal.getPropertyMap(kEntityVariablesToken, nullptr);
        return variables ? variables->getStringToken(kInitialBehaviorToken, ZKStringToken()).getStr().c_str() : "";
    }

    // A spawn request for the capped "Ball", named, with the operator logging to mOperated.
    ZKURefCountedPtr<IZKPropertyMap> ball(char const* name, std::optional<float> x = std::nullopt)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kDescriptionToken, ZKStringToken("Ball"), kAllocBucketGeneral);
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        if (x)
        {
            map->setProperty(kTransformToken, at(*x), kAllocBucketGeneral);
        }
        return map;
    }
    void withOperators(IZKPropertyMap& request)
    {
        request.setProperty(kPropertyMapOperatorsToken,
                            ZKURefCountedPtr<IZKPropertyMapOperator>(new NamingOperator(mOperated)), kAllocBucketGeneral);
    }
    static ZKURefCountedPtr<IZKPropertyVector> listOf(std::vector<ZKURefCountedPtr<IZKPropertyMap>> const& maps)
    {
        ZKURefCountedPtr<ZKPropertyVector> const list(new ZKPropertyVector);
        for (auto const& map : maps)
        {
            list->addProperty(kPropertyType_propertymap,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        }
        return list;
    }
    // Random requests take their descriptions in this nested form, where each inner list is one
    // possible choice. A flat list of maps counts as malformed for them.
    static ZKURefCountedPtr<IZKPropertyVector> listOfLists(std::vector<ZKURefCountedPtr<IZKPropertyVector>> const& lists)
    {
        ZKURefCountedPtr<ZKPropertyVector> const list(new ZKPropertyVector);
        for (auto const& each : lists)
        {
            list->addProperty(kPropertyType_propertyvector,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, each));
        }
        return list;
    }
    int countNamed(char const* name)
    {
        int n = 0;
        ZKStringToken const token(name);
        // Lets pending removals take effect first, so that destroyed entities are not counted. A
        // count therefore also moves the manager on by one update.
        mEntities.update();
        for (IZKEntity* entity = mEntities.world().getFirstEntity(); entity != nullptr;
             entity = mEntities.world().getNextEntity())
        {
            n += entity->getName() == token ? 1 : 0;
        }
        return n;
    }

    class Setting : public FakeSetting
    {
    public:
        explicit Setting(IZKUMessageHandler& bus) : creating(bus) {}
        IZKEntityMgr* getEntityManager() const override { return &creating; }
        // Mutable because the const getter has to hand out a manager that can be changed.
        mutable SpawnerEntityMgr creating;
    };

    Setting mSetting{mBus};
    // A second name for the manager inside mSetting, which has to be declared first for the
    // reference to be bound to it.
    SpawnerEntityMgr& mEntities = mSetting.creating;
    FakeSettingManager mSettings;
    SettableClock mClock;
    QXInstanceCappedEntityManager mCapped{mBus, mSettings, mClock};
    NullResourceManager mNoTeleporterFile;
    ZKEntityTeleporter mTeleporter{mBus, mEntities, mNoTeleporterFile};
    PlacementResources mResources;
    ZKURandom mRandom;
    RecordingErrorHandler mErrors;
    RecordingReportWriter mReports;
    std::map<std::string, std::vector<std::string>> mEvents;
    std::vector<std::string> mOperated;
    // Declared last and so destroyed first, before the managers, resources and logs it was given.
    std::optional<QXEntitySpawner> mSpawner;
};

TEST_F(QXEntitySpawnerTest, DirectRequestsSpawnRemoveAndRunTheirOperators)
{
    ZKURefCountedPtr<IZKPropertyMap> const plain = ball("Plain", 1.0f);
    send(ZKAMsg::SpawnEntity, plain);
    ZKURefCountedPtr<IZKPropertyMap> const operated = ball("Operated", 2.0f);
    withOperators(*operated);
    send(ZKAMsg::SpawnEntityWithOperators, operated);
    EXPECT_EQ(countNamed("Plain"), 1);
    EXPECT_EQ(countNamed("Operated"), 1);
    EXPECT_EQ(mOperated, std::vector<std::string>{"Operated"});
    EXPECT_TRUE(spawner().spawnEntity(nullptr).isNull());

    unsigned int const guid = mEntities.getEntity(ZKStringToken("Plain")).getGUID();
    // No entity has this GUID. The request must be ignored without an error report, which the last
    // check of the test confirms.
    mBus.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, 9999));
    mBus.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, guid));
    EXPECT_EQ(countNamed("Plain"), 0);
    EXPECT_EQ(countNamed("Operated"), 1);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXEntitySpawnerTest, CappedRequestsSpawnThroughTheCapsAndOperateOnWhatWasMade)
{
    // Spawned with the request's transform only when it propagates one it has.
    struct Case
    {
        bool propagate;
        std::optional<float> requestX;
        float expectedX;
    };
    // The descriptions place both balls at 1. The request's 5 replaces that only in the first
    // case; the second has no transform to pass on, and the third has one but does not propagate
    // it.
    for (Case const& c : {Case{true, 5.0f, 5.0f}, Case{true, std::nullopt, 1.0f}, Case{false, 5.0f, 1.0f}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
        request->setProperty(kPropagateTransformToken, c.propagate, kAllocBucketGeneral);
        if (c.requestX)
        {
            request->setProperty(kTransformToken, at(*c.requestX), kAllocBucketGeneral);
        }
        request->setProperty(kIsRandomToken, true, kAllocBucketGeneral);
        // With a single inner list the random choice has one outcome, so the test can expect both
        // balls, operated on in list order.
        request->setProperty(kDescriptionsToken, listOfLists({listOf({ball("Left", 1.0f), ball("Right", 1.0f)})}),
                             kAllocBucketGeneral);
        withOperators(*request);
        mOperated.clear();
        send(ZKAMsg::SpawnInstanceCappedEntityWithOperators, request);
        EXPECT_EQ(mOperated, (std::vector<std::string>{"Left", "Right"}));
        EXPECT_EQ(spawnedX(mEntities.getEntity(ZKStringToken("Right"))), c.expectedX);
        // Clears the two balls of this case. Otherwise the next two would make four, over the cap
        // of 3, and an old ball would be pushed out during the next case.
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ToolWellRemoveAll));
        EXPECT_EQ(countNamed("Left") + countNamed("Right"), 0);
    }

    // A kind without cap is refused: nothing made, no operator run.
    ZKURefCountedPtr<IZKPropertyMap> const uncapped = ball("Cube");
    // Only the kind changes, so the refusal comes from the missing cap and not from the shape of
    // the request.
    uncapped->setProperty(kDescriptionToken, ZKStringToken("Cube"), kAllocBucketGeneral);
    withOperators(*uncapped);
    mOperated.clear();
    send(ZKAMsg::SpawnInstanceCappedEntityWithOperators, uncapped);
    EXPECT_EQ(countNamed("Cube"), 0);
    EXPECT_TRUE(mOperated.empty());
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXEntitySpawnerTest, TheFourthCappedBallTakesThePlaceOfTheFirst)
{
    for (char const* name : {"First", "Second", "Third", "Fourth"})
    {
        send(ZKAMsg::SpawnInstanceCappedEntityWithOperators, ball(name));
        // Gives each ball its own creation time, so that there is one oldest ball to give way when
        // the fourth arrives.
        mClock.now += 1.0f;
    }
    EXPECT_EQ(countNamed("First"), 0);
    for (char const* name : {"Second", "Third", "Fourth"})
    {
        EXPECT_EQ(countNamed(name), 1) << name;
    }
}

TEST_F(QXEntitySpawnerTest, ReplacingASpawnedBallPutsTheNewOneInItsPlace)
{
    send(ZKAMsg::SpawnInstanceCappedEntityWithOperators, ball("Old", 4.0f));
    ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
    request->setProperty(kGUIDToken, mEntities.getEntity(ZKStringToken("Old")).getGUID(), kAllocBucketGeneral);
    // The new ball has no transform of its own, so the 4 checked below can only come from the ball
    // it replaces. A replacement that is not random takes a flat list.
    request->setProperty(kDescriptionsToken, listOf({ball("New")}), kAllocBucketGeneral);
    send(ZKAMsg::ReplaceEntity, request);
    EXPECT_EQ(countNamed("Old"), 0);
    ASSERT_EQ(countNamed("New"), 1);
    EXPECT_EQ(spawnedX(mEntities.getEntity(ZKStringToken("New"))), 4.0f);
}

TEST_F(QXEntitySpawnerTest, MalformedRequestsSpawnNothingAndAreReportedOnce)
{
    // This ball is the target of the replacements. It has to survive each case, which shows that a
    // malformed request is refused before anything is removed.
    send(ZKAMsg::SpawnInstanceCappedEntityWithOperators, ball("Old"));
    unsigned int const old = mEntities.getEntity(ZKStringToken("Old")).getGUID();
    struct Case
    {
        unsigned int type;
        bool random;
        int descriptions; // 0 none, 1 a list of maps, 2 a list of lists
        bool withoutDescription;
        char const* what;
    };
    for (Case const& c : {
             Case{ZKAMsg::ReplaceEntity, false, 0, false, "replacement without descriptions"},
             Case{ZKAMsg::ReplaceEntity, true, 1, false, "random replacement from a list of maps"},
             Case{ZKAMsg::SpawnInstanceCappedEntityWithOperators, true, 0, false, "random spawn without descriptions"},
             Case{ZKAMsg::SpawnInstanceCappedEntityWithOperators, true, 1, false, "random spawn from a list of maps"},
             Case{ZKAMsg::SpawnInstanceCappedEntityWithOperators, false, 0, true, "spawn without a description"},
         })
    {
        mErrors.reports.clear();
        // The named ball carries a single description, yet the replacement still fails: it needs
        // the list of descriptions and does not fall back on the single one. The empty map serves
        // the case where even that is absent.
        ZKURefCountedPtr<IZKPropertyMap> const request = c.withoutDescription ? newMap() : ball("Made");
        request->setProperty(kGUIDToken, old, kAllocBucketGeneral);
        request->setProperty(kIsRandomToken, c.random, kAllocBucketGeneral);
        if (c.descriptions == 1)
        {
            request->setProperty(kDescriptionsToken, listOf({ball("Made")}), kAllocBucketGeneral);
        }
        send(c.type, request);
        EXPECT_EQ(countNamed("Made"), 0) << c.what;
        EXPECT_EQ(countNamed("Old"), 1) << c.what;
        EXPECT_EQ(mErrors.reports.size(), 1u) << c.what;
    }
}

TEST_F(QXEntitySpawnerTest, OnlyEntitiesThatMayNotStandAtInteractionPointsGoToTheirDestination)
{
    mTeleporter.addTeleportPoint(ZKStringToken("Gate"), at(9.0f));
    struct Case
    {
        bool canSpawn;
        char const* destination;
        float expectedX;
        std::size_t reports;
    };
    // Gate is at 9 and the visitor starts at 1. It moves when it may not stand at interaction
    // points, and stays when it may, although the gate is known. An unknown destination also
    // leaves it at 1, but with one error report.
    for (Case const& c : {Case{false, "Gate", 9.0f, 0}, Case{true, "Gate", 1.0f, 0}, Case{false, "", 1.0f, 0},
                          Case{false, "Nowhere", 1.0f, 1}})
    {
        mErrors.reports.clear();
        IZKEntity& entity = animal("Visitor", 1.0f, std::nullopt, c.canSpawn);
        entity.setProperty(kDestinationStringToken, ZKStringToken(c.destination), kAllocBucketGeneral);
        IZKEntity* const list[] = {&entity};
        spawner().moveEntitiesWithOnlyADestinationString(list);
        EXPECT_EQ(xOf(entity), c.expectedX) << c.destination << " " << c.canSpawn;
        EXPECT_EQ(mErrors.reports.size(), c.reports) << c.destination;
    }
}

// The play offer is the second element of the stage, so finding it with its event Juggle shows
// that the search goes on past the first element, whose type does not match.
TEST_F(QXEntitySpawnerTest, TheSearchTakesEachPointOnceAndTriesEveryElementOfAPoint)
{
    spawnPoint("Stage", 3.0f,
               {{ePerceptionInfo_PerformancePoint, kPerformanceTypeChallenge1, "Bow"},
                {ePerceptionInfo_PerformancePoint, kPerformanceTypePlay, "Juggle"}});
    ZKURefCountedPtr<IZKPropertyMap> const bare = newMap();
    bare->setProperty(kSpawnPointToken, true, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const unplaced = build(bare);
    // Added by hand because place() would give the point a transform. Without one it is reported
    // and left out, so only the stage is counted.
    mEntities.adopt(unplaced);
    mEntities.addEntityToWorld(*unplaced);

    QXEntitySpawnPoints points(mEntities, mErrors);
    EXPECT_EQ(points.getNumPoints(), 1u);
    EXPECT_EQ(mErrors.reports.size(), 1u) << "the point without a transform";
    ZKStringToken const* event = nullptr;
    IZKEntity* const first = points.tryFindPerformancePoint(kPerformanceTypePlay, event);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), ZKStringToken("Stage"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(*event, ZKStringToken("Juggle"));
    EXPECT_EQ(points.tryFindPerformancePoint(kPerformanceTypePlay, event), nullptr) << "taken by the first";
}

// Each step leaves no candidate or exactly one, so the outcome does not depend on the random
// numbers. Private is not generic and is not chosen in any step.
TEST_F(QXEntitySpawnerTest, ARandomSpawnPointIsAFreeGenericOneOrATeleportPointOrNone)
{
    IZKEntity& wanderer = animal("Wanderer", 1.0f);
    spawnPoint("Private", 2.0f, {});
    {
        QXEntitySpawnPoints points(mEntities, mErrors);
        ZKEntityTeleportPoints teleportPoints(mTeleporter);
        points.moveEntityToRandomSpawnPoint(wanderer, teleportPoints);
        EXPECT_EQ(xOf(wanderer), 1.0f) << "no generic point and no teleport point";
    }
    spawnPoint("Open", 6.0f, {}, true);
    // Built anew after Open was placed, so the test does not rely on an earlier object noticing
    // later points.
    QXEntitySpawnPoints points(mEntities, mErrors);
    ZKEntityTeleportPoints teleportPoints(mTeleporter);
    points.moveEntityToRandomSpawnPoint(wanderer, teleportPoints);
    EXPECT_EQ(xOf(wanderer), 6.0f);
    mTeleporter.addTeleportPoint(ZKStringToken("Gate"), at(9.0f));
    ZKEntityTeleportPoints gate(mTeleporter);
    // Open was taken by the move before, so the gate at 9 is the only place left. The teleport
    // points are collected again because the gate was added after the earlier collection.
    points.moveEntityToRandomSpawnPoint(wanderer, gate);
    EXPECT_EQ(xOf(wanderer), 9.0f) << "the generic point is used";
}

TEST_F(QXEntitySpawnerTest, ThePlayResetPlacesEachAnimalByItsNeedsOrAtRandom)
{
    using Events = std::vector<std::string>;
    // A placed animal gets these two events first, in this order, and the event of its point, if
    // one is sent, comes after them.
    Events const stand{"Stand", "JVR_TransitionStand"};
    auto standThen = [&](char const* event)
    {
        Events events = stand;
        events.emplace_back(event);
        return events;
    };
    struct Case
    {
        char const* what;
        int bias;
        std::optional<unsigned int> needs;
        bool newlyAdded;
        bool initialBehavior;
        char const* expectedPoint; // nullptr: where it stood
        char const* expectedInitial;
        Events expectedEvents;
    };
    // The points are the same in every case, so only the inputs decide. For needs 2 the file lists
    // Doze and then Nap, and Nap is used. For needs 0 the event Juggle comes from the point
    // itself. With bias 0 the needs are passed over although a sleep point is free. A newly added
    // animal goes to the stage front even with needs 2 and bias 100.
    for (Case const& c : {
             Case{"no needs type: a drink point first", 100, std::nullopt, false, true, "Drink", "Sip", stand},
             Case{"needs 1, event sent", 100, 1u, false, false, "Drink", "", standThen("Sip")},
             Case{"needs 2: the sleep point, the last event for it", 100, 2u, false, true, "Hollow", "Nap", stand},
             Case{"needs 0: a play performance point", 100, 0u, false, true, "Stage", "Juggle", stand},
             Case{"needs 7: no attempt", 100, 7u, false, true, "Open", "", standThen("Idle")},
             Case{"bias 0: at random, idle", 0, 2u, false, true, "Open", "", standThen("Idle")},
             Case{"newly added: the stage front", 100, 2u, true, false, "Front", "", standThen("Bow")},
         })
    {
        // The entities go before the events are cleared, because their graphs refer to the vectors
        // inside mEvents.
        mEntities.deleteAllEntities(true);
        mEvents.clear();
        mReports.lines.clear();
        placementFile(c.bias, {{ePerceptionInfo_SleepPoint, "Doze"},
                               {ePerceptionInfo_DrinkPoint, "Sip"},
                               {ePerceptionInfo_SleepPoint, "Nap"}});
        spawnPoint("Drink", 2.0f, {{ePerceptionInfo_DrinkPoint}});
        spawnPoint("Hollow", 3.0f, {{ePerceptionInfo_SleepPoint}});
        spawnPoint("Stage", 4.0f, {{ePerceptionInfo_PerformancePoint, kPerformanceTypePlay, "Juggle"}});
        spawnPoint("Front", 5.0f, {{ePerceptionInfo_PerformancePoint, kPerformanceTypeStageFront, "Bow"}});
        spawnPoint("Open", 6.0f, {}, true);
        // No point stands at 1, so an animal that was not moved cannot pass for one that was
        // placed.
        IZKEntity& tapir = animal("Tapir", 1.0f, c.needs);
        tapir.setProperty(kAnimalNewlyAddedToExhibitToken, c.newlyAdded, kAllocBucketGeneral);
        reset(c.initialBehavior);
        EXPECT_EQ(xOf(tapir), xOf(*mEntities.getEntity(ZKStringToken(c.expectedPoint)).operator->())) << c.what;
        EXPECT_EQ(initialBehavior(tapir), c.expectedInitial) << c.what;
        EXPECT_EQ(mEvents["Tapir"], c.expectedEvents) << c.what;
        EXPECT_EQ(mReports.lines, Events{"Exhibit play reset: 1 animal placed [Tapir at " + std::string(c.expectedPoint) + "]"})
            << c.what;
        EXPECT_TRUE(mErrors.reports.empty()) << c.what;
    }
}

// Follows three animals through the fallbacks. First needs a sleep point, and there is neither one
// nor a generic point, so it stays at 1. Second takes the pool. Third finds the pool taken and
// goes to the lawn. The result depends on the animals being handled in the order they were placed.
TEST_F(QXEntitySpawnerTest, ThePlayResetFallsBackToGrazingAndLeavesAnimalsItMayNotPlace)
{
    placementFile(100, {{ePerceptionInfo_GrazePoint, "Graze"}, {ePerceptionInfo_DrinkPoint, "Sip"}});
    spawnPoint("Lawn", 2.0f, {{ePerceptionInfo_GrazePoint}});
    spawnPoint("Pool", 3.0f, {{ePerceptionInfo_DrinkPoint}});
    IZKEntity& first = animal("First", 1.0f, 2u);
    IZKEntity& second = animal("Second", 1.0f);
    IZKEntity& third = animal("Third", 1.0f);
    IZKEntity& fixed = animal("Fixed", 1.0f, 1u, false);
    // Without this map there is nowhere to store the initial behaviour. The animal must still be
    // placed, and the event is dropped, not sent to the graph instead.
    second.removeProperty(kEntityVariablesToken);
    reset(true);
    EXPECT_EQ(xOf(first), 1.0f) << "no sleep point, no generic one";
    EXPECT_EQ(xOf(second), 3.0f) << "the drink point";
    EXPECT_EQ(mEvents["Second"], (std::vector<std::string>{"Stand", "JVR_TransitionStand"})) << "no variables, no event";
    EXPECT_EQ(xOf(third), 2.0f) << "the drink point taken: the graze point";
    EXPECT_EQ(initialBehavior(third), "Graze");
    EXPECT_EQ(xOf(fixed), 1.0f);
    EXPECT_TRUE(mEvents["Fixed"].empty());
    // First counts among the placed animals although it found no point. Fixed may not stand at
    // interaction points, so it is neither moved nor counted.
    EXPECT_EQ(mReports.lines, std::vector<std::string>{"Exhibit play reset: 3 animals placed [First at no spawn point, "
                                                       "Second at Pool, Third at Lawn]"});
}

TEST_F(QXEntitySpawnerTest, WithoutAnimalsOrPlacementFileThePlayResetDoesLittle)
{
    spawnPoint("Lawn", 2.0f, {{ePerceptionInfo_GrazePoint}});
    reset(true);
    EXPECT_TRUE(mReports.lines.empty());
    EXPECT_TRUE(mErrors.reports.empty()) << "no animals: the placement file is not read";

    // With an animal present the file is wanted, and its absence gives one error. The lawn is not
    // a generic point, so reaching it shows that the needs were followed and not the random
    // choice. No file means no event, so no initial behaviour is set.
    IZKEntity& tapir = animal("Tapir", 1.0f);
    reset(true);
    EXPECT_EQ(mErrors.reports.size(), 1u);
    EXPECT_EQ(xOf(tapir), 2.0f) << "placed by its needs all the same";
    EXPECT_EQ(initialBehavior(tapir), "");
}

TEST_F(QXEntitySpawnerTest, AChallengePlacesAnimalsAtItsPerformancePointsOnly)
{
    spawnPoint("Ring", 4.0f, {{ePerceptionInfo_PerformancePoint, kPerformanceTypeChallenge1, "Bow"}});
    IZKEntity& first = animal("First", 1.0f);
    IZKEntity& second = animal("Second", 1.0f);
    ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
    // A request without a performance type must move nobody. The same map is then completed and
    // sent again.
    send(ZKAMsg::SetupAnimalsForChallenge, request);
    EXPECT_EQ(xOf(first), 1.0f) << "no performance type";
    request->setProperty(kPerformanceTypeToken, kPerformanceTypeChallenge1, kAllocBucketGeneral);
    send(ZKAMsg::SetupAnimalsForChallenge, request);
    EXPECT_EQ(xOf(first), 4.0f);
    EXPECT_EQ(mEvents["First"], (std::vector<std::string>{"Stand", "JVR_TransitionStand", "Bow"}));
    // The first animal has taken the only matching point. A challenge has no fallback, so the
    // second one stays where it is and does not even receive the stand events.
    EXPECT_EQ(xOf(second), 1.0f);
    EXPECT_TRUE(mEvents["Second"].empty());
}
