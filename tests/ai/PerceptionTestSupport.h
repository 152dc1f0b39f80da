/*
 * Surrounds an animal's perception with fakes whose answers a test sets in public fields and whose
 * recordings it reads back. PerceptionTest owns one of each, and factory() hands them to a single
 * controller factory made on first use. A test usually calls perceiver() for an animal with its
 * records, places things with object(), then calls perceive() for the controller. Entities from
 * object() and those created through PerceptionTestEntities end up in the same underlying manager,
 * so both are found by GUID in one place. Settings read at creation, such as withReports and the
 * unperceivable names, must be changed before the thing they affect is made.
 */
#pragma once
// Shared pieces of the perception and attention tests: a clock the test moves, a navigation graph
// that answers reachability as told and counts the questions, the setting's interaction table, a
// setting over the test's entity manager, and a perceiving animal with the records the game gives
// every animal.
#include "AITestSupport.h"
#include "ai/JVRAnimalRecordFactory.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPerceptionController.h"
#include "ai/JVRPerceptionControllerFactory.h"
#include "ai/JVRPerformancePointManager.h"
#include "animation/IZKBehavioralAttachmentManager.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/ZKHeadlookInfoFactory.h"
#include "entity/ZKPerceptionInfo.h"
#include "game/entity/IZKInteractionManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKNavigationManager.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

// Time stands still unless update() is called or a test writes now. The step is fixed at dt, so
// ten updates at 0.1 add about one second, within float rounding.
class PerceptionTestClock final : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return dt; }
    void update() override { now += dt; }

    float now = 0.0f;
    float dt = 0.1f;
};

// Who holds what: attachee GUID to its holder.
class PerceptionTestAttachments final : public IZKBehavioralAttachmentManager
{
public:
    void update() override {}
    void init(IZKEntityMgr*) override {}
    hkbAttachmentManager* getAttachmentManager() override { return nullptr; }
    // Answers no for any entity and clears the out handle, even for one that holders lists as a
    // holder. Only the questions that start from the held entity use the map.
    bool entityIsAttacher(ZKEntityHandle const&, ZKEntityHandle& attachee) const override
    {
        attachee = ZKEntityHandle();
        return false;
    }
    bool entityIsAttachee(ZKEntityHandle const& attachee, ZKEntityHandle& attacher) const override
    {
        auto const found = holders.find(attachee.getGUID());
        // The out handle is overwritten on failure too, so a caller never keeps a holder from an
        // earlier question.
        attacher = found != holders.end() ? found->second : ZKEntityHandle();
        return found != holders.end();
    }
    bool attachmentExists(ZKEntityHandle const& attacher, ZKEntityHandle const& attachee) const override
    {
        auto const found = holders.find(attachee.getGUID());
        // Holders are compared by GUID, so two separate handles to the same entity count as equal.
        return found != holders.end() && found->second.getGUID() == attacher.getGUID();
    }
    // Keyed by the held entity, so an entity has at most one holder while a holder may have
    // several entities.
    std::map<unsigned int, ZKEntityHandle> holders;
};

// Ignores the shapes and trees it is given: reachability comes from the flag alone, the same for
// any entity asked about.
class PerceptionTestNavigation final : public IZKNavigationManager
{
public:
    void addNavShape(ZKUVector3 const&, float, ZKURefCountedPtr<IZKPropertyVector> const&,
                     ZKURefCountedPtr<IZKPropertyVector> const&, ZKUVector3 const*, ZKEntityHandle const&,
                     ZKEntityHandle const&, bool, bool, eNavShapeType, bool, eNavSystemShapeCategories, int,
                     int, int, int, float const&, bool const&) override
    {
    }
    void addCullingShape(ZKEntityHandle const&, ZKEntityHandle const&, ZKUVector3 const&, float,
                         eNavShapeType) override
    {
    }
    void constructNavFeelers(ZKULineSegment const*, float const&, ZKUTransform const&, bool) override {}
    void removeNavShape(ZKEntityHandle const&, ZKEntityHandle const&) override {}
    void addTreeInfo(ZKEntityHandle const&) override {}
    bool isReachable(ZKEntityHandle const&, float& diameter) const override
    {
        // Counted before the hook runs, so a hook that reads the counter already sees the current
        // question included.
        ++asked;
        // Calling an empty std::function throws, hence the test. The hook runs before reachable is
        // read, so it can change the answer to the very question that triggered it.
        if (onAsk)
        {
            onAsk();
        }
        // Set to 1 whether or not the entity is reachable.
        diameter = 1.0f;
        return reachable;
    }

    bool reachable = true;
    // Mutable because the question is asked through a const method.
    mutable int asked = 0;
    std::function<void()> onAsk;
};

// Records the graph's integer variables and events as they are set; knows the bones it is given,
// each at its own place.
class PerceptionTestGraph final : public AITestBehaviorComponent
{
public:
    // Keeps a log rather than a current value: setting the same variable twice leaves two entries,
    // so tests can check order and repeats.
    void setVariableValueInt(ZKStringToken const& name, int value) override
    {
        if (recording)
        {
            ints.emplace_back(name.getStr().c_str(), value);
        }
    }
    void addEvent(ZKStringToken const& name) override
    {
        // Storing the name can allocate, so the switch is checked before the string is built.
        if (recording)
        {
            events.emplace_back(name.getStr().c_str());
        }
    }
    bool getBoneTransform(ZKStringToken const& name, ZKUTransform& out) const override
    {
        auto const found = bones.find(name.getStr().c_str());
        // An unknown bone returns false and leaves the caller's transform untouched.
        if (found == bones.end())
        {
            return false;
        }
        // Starts from a default transform so that nothing the caller had in it survives; only the
        // bone's position is then filled in.
        out = ZKUTransform();
        out.setTranslation(found->second);
        return true;
    }

    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::string> events;
    std::map<std::string, ZKUVector3> bones;
    // Off where a test counts allocations.
    bool recording = true;
};

// A plain record of who acts on whom and how. Its ends and type are fixed at construction, and the
// begin, running and end steps do nothing.
class PerceptionTestInteraction final : public IZKEntityInteraction
{
public:
    PerceptionTestInteraction(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                              ZKEntityInteractionType::eInteractionType type)
        : mInitiator(initiator), mTarget(target), mType(type)
    {
    }
    ZKEntityHandle getInitiator() const override { return mInitiator; }
    ZKEntityHandle getTarget() const override { return mTarget; }
    ZKEntityInteractionType::eInteractionType getType() const override { return mType; }
    void handleInteractionBegin() override {}
    void handleInteractionRunning() override {}
    void handleInteractionEnd() override {}

private:
    ZKEntityHandle mInitiator;
    ZKEntityHandle mTarget;
    ZKEntityInteractionType::eInteractionType mType;
};

class PerceptionTestInteractions final : public IZKInteractionManager
{
public:
    IZKEntityInteraction* add(ZKEntityHandle const& initiator, ZKEntityHandle const& target,
                              Type type) override
    {
        // Each entry is a separate heap object, so the returned pointer stays valid while the
        // vector grows. It dies with remove() or reset().
        held.push_back(std::make_unique<PerceptionTestInteraction>(initiator, target, type));
        return held.back().get();
    }
    void remove(IZKEntityInteraction* interaction) override
    {
        // Matches by address and destroys the entry. A null or already removed pointer matches
        // nothing and leaves the list as it was.
        std::erase_if(held, [&](auto const& entry) { return entry.get() == interaction; });
    }
    IZKEntityInteraction* findByInitiator(ZKEntityHandle const& initiator, Type excluded) override
    {
        // The null handle and kNone act as wildcards in find(), which leaves the initiator and the
        // excluded type as the only conditions.
        return find(initiator, ZKEntityHandle::Null, ZKEntityInteractionType::kNone, excluded);
    }
    IZKEntityInteraction* findByTarget(ZKEntityHandle const& target, Type excluded) override
    {
        return find(ZKEntityHandle::Null, target, ZKEntityInteractionType::kNone, excluded);
    }
    void reset() override { held.clear(); }
    // Returns the earliest added entry that meets the conditions, or null. With entries A to B and
    // then A to C, asking for initiator A alone gives the first.
    IZKEntityInteraction* find(ZKEntityHandle const& initiator, ZKEntityHandle const& target, Type wanted,
                               Type excluded) override
    {
        for (auto const& entry : held)
        {
            // GUID 0 on the asking side means any initiator; the target is treated the same way
            // below.
            bool const from =
                initiator.getGUID() == 0 || entry->getInitiator().getGUID() == initiator.getGUID();
            bool const to = target.getGUID() == 0 || entry->getTarget().getGUID() == target.getGUID();
            // The exclusion applies even to a type asked for by name, so wanting and excluding the
            // same type finds nothing. Passing kNone as the excluded type rules out only entries
            // that are themselves of type kNone.
            bool const kind = (wanted == ZKEntityInteractionType::kNone || entry->getType() == wanted) &&
                              entry->getType() != excluded;
            if (from && to && kind)
            {
                return entry.get();
            }
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<PerceptionTestInteraction>> held;
};

// The test's entity manager, which also makes the location proxies the perception places: a
// creation map's "Name" gives the proxy's perception type; named in unperceivable, it is not
// perceivable.
class PerceptionTestEntities final : public IZKEntityMgr
{
public:
    // The builder only makes an entity. Handing it to the manager and putting it in the world is
    // left to the creation methods here.
    PerceptionTestEntities(TestEntityMgr& manager,
                           std::function<ZKURefCountedPtr<ZKEntity>(unsigned int, char const*)> build)
        : mManager(manager), mBuild(std::move(build))
    {
    }
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override
    {
        mManager.acceptPropertyVisitor(visitor);
    }
    void addEntityToWorld(IZKEntity& entity) override { mManager.addEntityToWorld(entity); }
    void removeEntityFromWorld(IZKEntity& entity) override { mManager.removeEntityFromWorld(entity); }
    IZKEntity* getEntityByGUID(unsigned int const& guid) const override
    {
        return mManager.getEntityByGUID(guid);
    }
    void operateOnEntities(IZKEntityOperator& op) override { mManager.operateOnEntities(op); }
    void findMatchingEntities(IZKEntityOperator& op, IZKEntityGroup::EntityList& out) override
    {
        mManager.findMatchingEntities(op, out);
    }
    void update() override { mManager.update(); }
    // The "Name" in the creation map picks the path: one of the three names below makes a proxy of
    // a fixed perception type, anything else is made from its description by createSpawned(). The
    // proxy path neither reads a transform nor adds to spawned.
    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> creation, ZKIdentifier const&,
                                unsigned int const&) override
    {
        static std::map<std::string, int> const types{
            {"PointOfInterestProxy", ePerceptionInfo_PointOfInterest},
            {"LocomotionStartPointProxy", ePerceptionInfo_LocomotionStartPoint},
            {"ActiveCameraProxy", ePerceptionInfo_Camera}};
        std::string const name = creation->getStringToken(kNameToken, ZKStringToken()).getStr().c_str();
        if (!types.contains(name))
        {
            return createSpawned(*creation);
        }
        ZKURefCountedPtr<ZKEntity> const entity = mBuild(mNextGUID++, name.c_str());
        // The set is read at the moment of creation, so changing it later does not affect a proxy
        // that already exists.
        entity->setProperty(kPerceivableToken, !unperceivable.contains(name), kAllocBucketGeneral);
        // The lookup cannot throw, because names outside the table have already left through
        // createSpawned().
        entity->setProperty(kPerceptionInfoTypeToken, types.at(name), kAllocBucketGeneral);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        // The handle carries this manager rather than the inner one. Lookups by GUID are
        // forwarded, so either finds the same entity.
        return ZKEntityHandle(entity.get(), this);
    }
    ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> creation, ZKIdentifier const&,
                                          IZKEntityGroup& group, unsigned int const&) override
    {
        ZKEntityHandle made = createSpawned(*creation);
        group.addEntityToGroup(made.operator->());
        return made;
    }
    void destroyNavInfoAssociatedWithEntity(ZKEntityHandle&) override {}
    void destroyEntity(IZKEntity const* entity) override { mManager.destroyEntity(entity); }
    ZKEntityHandle getEntity(ZKStringToken const& name) const override { return mManager.getEntity(name); }
    // Forwarded as it is; the spawned log and the GUID counter are not reset, so GUIDs are not
    // reused within a test.
    bool deleteAllEntities(bool allAtOnce) override { return mManager.deleteAllEntities(allAtOnce); }
    void saveEntitiesToInstanceData() override {}
    ZKEntityRedirectGroup& getEntityRedirectGroup() override { return mManager.getEntityRedirectGroup(); }

    std::set<std::string> unperceivable;
    // Descriptions that do not load: nothing is made from them.
    std::set<std::string> missing;
    // What was made from other descriptions, by description and place.
    std::vector<std::pair<std::string, ZKUVector3>> spawned;

private:
    ZKEntityHandle createSpawned(IZKPropertyMap const& creation)
    {
        std::string const description =
            creation.getStringToken(kDescriptionToken, ZKStringToken()).getStr().c_str();
        // Leaves before anything is recorded or numbered: the caller gets a null handle, spawned
        // has no entry and no GUID is used up.
        if (missing.contains(description))
        {
            return {};
        }
        ZKUTransform const at = creation.getZKUTransform(kTransformToken, ZKUTransform());
        // Records the place asked for in the creation map, or that of a default transform when the
        // map gives none.
        spawned.emplace_back(description, at.getTranslation());
        ZKURefCountedPtr<ZKEntity> const entity = mBuild(mNextGUID++, description.c_str());
        entity->setWorldTransform(at, false);
        // Derived from the description, so a test can foretell it: "Bench.dsc" gives
        // "LocBench.dsc".
        entity->setProperty(kDescriptionLocIDToken, ZKStringToken(("Loc" + description).c_str()),
                            kAllocBucketGeneral);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        return ZKEntityHandle(entity.get(), this);
    }

    TestEntityMgr& mManager;
    std::function<ZKURefCountedPtr<ZKEntity>(unsigned int, char const*)> mBuild;
    // Starts high to stay clear of the small GUIDs that tests choose for their own entities.
    unsigned int mNextGUID = 9000;
};

// Plays both the setting and the manager that hands it out, so one object serves wherever either
// is wanted.
class PerceptionTestSetting final : public IZKSetting, public IZKSettingManager
{
public:
    explicit PerceptionTestSetting(IZKEntityMgr& entities) : mEntities(entities) {}
    IZKEntityMgr* getEntityManager() const override { return &mEntities; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    // Null until a test assigns data, so code under test also meets a setting without any.
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return data; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }
    // The method is const but must return a mutable setting. Casting const away is valid because
    // the fixture's object is not itself const.
    IZKSetting* getSetting() const override { return const_cast<PerceptionTestSetting*>(this); }
    bool hasSetting() const override { return true; }

    ZKURefCountedPtr<IZKPropertyMap> data;

private:
    IZKEntityMgr& mEntities;
};

// Gives "Economy/Inventory/Poop.xml" when it holds one.
class PerceptionTestResources final : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // The name and type are not looked at: any load gets this same map, or null once a test
        // clears it.
        return poop;
    }

    ZKURefCountedPtr<IZKPropertyMap> poop;
};

// What the animal and the world hear: message types in order, the attention events and the need
// adjustments.
class PerceptionEventsRecorder final : public ZKUListener
{
public:
    // Targeted types are heard only when sent to the given animal, broadcast ones whoever sends
    // them. A type in neither list is not recorded.
    PerceptionEventsRecorder(IZKUMessageHandler& bus, unsigned int animal,
                             std::initializer_list<unsigned int> targeted,
                             std::initializer_list<unsigned int> broadcast = {})
        : ZKUListener(bus)
    {
        for (unsigned int const type : targeted)
        {
            bus.subscribeToTargetedMessage(animal, type, this);
        }
        for (unsigned int const type : broadcast)
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Noted before the payload is examined, so types keeps the arrival order and count() works
        // for messages of any class.
        types.push_back(message.getTypeId());
        // Null for messages of another class, which are still counted by type but have no
        // properties to read.
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (map != nullptr && message.getTypeId() == ZKAMsg::AttentionEventGenerated)
        {
            // A message without the event type is logged as -1 rather than dropped, so events
            // keeps one entry per attention message.
            events.push_back(map->getVal()->getInt(kAttentionEventTypeToken, -1));
        }
        if (map != nullptr && message.getTypeId() == JVRMsg::AdjustNeed)
        {
            needs.emplace_back(map->getVal()->getInt(kNeedToAdjustToken, -1),
                               map->getVal()->getFloat(kVarValueFloatToken, 0.0f));
        }
        // Recognised by class instead of type id, so a sound is logged under whichever subscribed
        // type it arrives.
        if (auto const* const sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(&message))
        {
            sounds.emplace_back(sound->getSoundEvent().getStr().c_str());
        }
    }
    long count(unsigned int type) const { return std::ranges::count(types, type); }

    std::vector<unsigned int> types;
    std::vector<int> events;
    std::vector<std::pair<int, float>> needs;
    std::vector<std::string> sounds;
};

class PerceptionTest : public AITest
{
protected:
    // Gives the resources a drop limit of 2 and marks the three location proxies as not
    // perceivable. A test that wants them perceived must change that set before they are created.
    PerceptionTest()
    {
        resources.poop = newMap();
        resources.poop->setProperty(kMaxDropsToken, 2, kAllocBucketGeneral);
        // Most tests count only their own records.
        entities.unperceivable = {"PointOfInterestProxy", "LocomotionStartPointProxy", "ActiveCameraProxy"};
    }

    // A perceivable entity of the type at the position, in the world.
    IZKEntity& object(unsigned int guid, char const* name, int type, ZKUVector3 const& at = {})
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(guid, name);
        entity->setProperty(kPerceivableToken, true, kAllocBucketGeneral);
        // A negative type leaves the property out, which gives a perceivable entity that names no
        // perception type.
        if (type >= 0)
        {
            entity->setProperty(kPerceptionInfoTypeToken, type, kAllocBucketGeneral);
        }
        // Position and properties are set before the entity enters the world, so whatever examines
        // it on entry finds it complete.
        entity->setWorldTranslation(at);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        return *entity;
    }
    // The perceiving animal at the origin, facing +z, with the records the entity factory gives it.
    IZKEntity& perceiver(bool withGraph = true, unsigned int guid = 1)
    {
        // Remembers the graph of the latest animal only: a second call makes graph point to the
        // new one, and a call without a graph makes it null.
        graph = withGraph ? new PerceptionTestGraph() : nullptr;
        IZKEntity& entity = animal(guid, "Perceiver", newMap(), graph);
        // The container was put on the entity by animal(). The records must go into that same one,
        // because perceive() reads it back from the entity.
        auto const container = entity.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(
            kPerceptionInfoContainerToken);
        JVRAnimalRecordFactory().addRecords(entity, container);
        entity.setProperty(kHeadlookInfoToken,
                           ZKURefCountedPtr<IZKHeadlookInfo>(ZKHeadlookInfoFactory().create()),
                           kAllocBucketGeneral);
        return entity;
    }
    JVRPerceptionControllerFactory& factory()
    {
        // Built once and kept, so one factory serves all the animals of a test. Flipping
        // withReports after the first call has no effect.
        if (!mFactory)
        {
            mFactory = std::make_unique<JVRPerceptionControllerFactory>(
                mBus, JVRPerceptionControllerFactory::Services{clock, setting, resources, interactions,
                                                               navigation, mGUIDs, points, mErrors,
                                                               withReports ? &reports : nullptr,
                                                               &attachments});
        }
        return *mFactory;
    }
    // The animal's perception controller; null when the factory declines.
    std::unique_ptr<JVRPerceptionController> perceive(IZKEntity& animal)
    {
        ZKEntityHandle handle(&animal, &mManager);
        auto const container = animal.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(
            kPerceptionInfoContainerToken);
        IJVRAISubControllerFactory::Args const args{mBus, handle, tableOf(animal), container, nullptr};
        // The factory returns its interface type; the cast holds because this factory makes
        // perception controllers, and a null passes through it unchanged. The caller owns the
        // result.
        return std::unique_ptr<JVRPerceptionController>(
            static_cast<JVRPerceptionController*>(factory().createController(args)));
    }
    // The animal must have a container, as there is no null check. The reference is good while the
    // animal keeps it.
    static ZKPerceptionInfoContainer& containerOf(IZKEntity& animal)
    {
        return *animal.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(
            kPerceptionInfoContainerToken);
    }
    // The reports that are not about the location proxies.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> found;
        // Filters by text: a line containing "location proxy" is left out wherever the words
        // stand. Tests about the proxies read mErrors.reports directly.
        std::ranges::copy_if(mErrors.reports, std::back_inserter(found),
                             [](std::string const& line)
                             { return line.find("location proxy") == std::string::npos; });
        return found;
    }

    // Not owned here, and null until perceiver() has been called with a graph.
    PerceptionTestGraph* graph = nullptr;
    // Off where a test counts allocations: the report lines are text made as they are written.
    bool withReports = true;
    PerceptionTestClock clock;
    PerceptionTestNavigation navigation;
    PerceptionTestAttachments attachments;
    PerceptionTestInteractions interactions;
    // Shares the interaction table with the controllers, so an interaction added through either is
    // seen by both. The table is declared first because it is needed here.
    JVRPerformancePointManager points{mBus, interactions};
    // The lambda runs only when an entity is created, by which time the fixture is fully built.
    PerceptionTestEntities entities{mManager, [this](unsigned int guid, char const* name)
                                    { return build(guid, name); }};
    // Must follow entities, whose reference it keeps.
    PerceptionTestSetting setting{entities};
    PerceptionTestResources resources;
    // Declared last so that it is destroyed before the services it was given.
    std::unique_ptr<JVRPerceptionControllerFactory> mFactory;
};
