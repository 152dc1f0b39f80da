/*
 * Builds actor and entity updaters through their factories and checks what they call each frame.
 * The fixture registers both factories in a LoggingControllerFactories, which also makes the
 * sub-controllers, and the fake physics and behaviour write into that same list, so one vector
 * holds the calls of a frame in order. A test sets up an entity, makes an updater from a
 * description map, calls update and compares the list. The components must be on the entity before
 * the updater is made.
 */
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/controller/QXActorUpdater.h"
#include "game/entity/controller/QXActorUpdaterFactory.h"
#include "game/entity/controller/QXEntityUpdater.h"
#include "game/entity/controller/QXEntityUpdaterFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

// Physics and behaviour that log their calls into one list, to show the order of a frame.
class QXUpdatersTestPhysics final : public FakePhysicsComponent
{
public:
    explicit QXUpdatersTestPhysics(std::vector<std::string>& log) : mLog(log) {}
    void syncFromPhysics() override { mLog.push_back("syncFromPhysics"); }
    void syncIntoPhysics() override { mLog.push_back("syncIntoPhysics"); }
    void update(float, ZKUTransform const& a, ZKUTransform const&, IZKBehaviorComponent*) override
    {
        // The x of the first transform tells whether physics saw the entity before or after the
        // root motion: std::to_string gives six decimals, so one step from 0 reads 1.000000.
        mLog.push_back("physics update at " + std::to_string(a.getTranslation().x));
    }

private:
    std::vector<std::string>& mLog;
};

class QXUpdatersTestBehaviour final : public FakeBehaviorComponent
{
public:
    explicit QXUpdatersTestBehaviour(std::vector<std::string>& log) : mLog(log) {}
    void update(float) override { mLog.push_back("behaviour update"); }
    // Moves by 1 along x whatever the frame time, so the expected position after one frame is
    // exact.
    void generate(float, ZKUTransform& transform) override
    {
        mLog.push_back("generate");
        transform.setTranslation(transform.getTranslation() + ZKUVector3(1.0f, 0.0f, 0.0f));
    }

private:
    std::vector<std::string>& mLog;
};

class QXUpdatersTest : public EntityTest
{
protected:
    // The updater factories are given mFactories itself, because the sub-controllers of a
    // description are made through the same registry that made the updater.
    QXUpdatersTest()
    {
        mFactories.addControllerFactory(ZKControllerFactoryTypes::kActor,
                                        new QXActorUpdaterFactory(mFactories, mTimekeeper, mGUIDs, mErrors));
        mFactories.addControllerFactory(ZKControllerFactoryTypes::kEntity,
                                        new QXEntityUpdaterFactory(mFactories, mTimekeeper, mGUIDs));
    }

    // An updater description of the factory type with sub-controllers of the names ("" for an
    // entry no factory answers).
    ZKURefCountedPtr<IZKPropertyMap> updaterDescription(ZKControllerFactoryTypes::eControllerFactoryTypes type,
                                                        std::vector<char const*> const& subNames)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(LoggingControllerFactories::kControllerFactoryTypeKey(), static_cast<int>(type),
                         kAllocBucketGeneral);
        // Without names the key is left out altogether instead of holding an empty vector.
        if (!subNames.empty())
        {
            ZKURefCountedPtr<IZKPropertyVector> const subs(new (kAllocBucketGeneral) ZKPropertyVector);
            for (char const* name : subNames)
            {
                ZKURefCountedPtr<IZKPropertyMap> const sub = newMap();
                // An empty name still adds a map to the vector, but one without a name: {"a", "",
                // "b"} gives three entries of which two can be made.
                if (*name != '\0')
                {
                    sub->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
                }
                subs->addProperty(kPropertyType_propertymap, makeValue(sub));
            }
            map->setProperty(kSubControllersToken, subs, kAllocBucketGeneral);
        }
        return map;
    }
    IZKEntity& entityWith(ZKURefCountedPtr<IZKPhysicsComponent> physics, ZKURefCountedPtr<IZKBehaviorComponent> behaviour,
                          eMotionType motion)
    {
        IZKEntity& entity = spawn(1, "Animal");
        entity.setProperty(kPhysicsComponentToken, physics, kAllocBucketGeneral);
        entity.setProperty(kMotionTypeToken, motion, kAllocBucketGeneral);
        // A null behaviour leaves the property unset, which is the state the actor factory
        // refuses.
        if (behaviour)
        {
            entity.setProperty(kBehaviorComponentToken, behaviour, kAllocBucketGeneral);
        }
        return entity;
    }
    // The caller owns the controller; the pointer is null when the factory refuses the description
    // or the entity.
    std::unique_ptr<IZKController> make(IZKEntity& entity, ZKURefCountedPtr<IZKPropertyMap> description)
    {
        ZKEntityHandle handle(&entity, &mManager);
        return std::unique_ptr<IZKController>(mFactories.createController(mBus, handle, description));
    }

    // Declared before mFactories, whose initialiser takes it, just as mClock comes before
    // mTimekeeper: members are built in this order.
    std::vector<std::string> mLog;
    LoggingControllerFactories mFactories{mLog};
    GameEntityClock mClock;
    ZKUTimekeeper mTimekeeper{mClock, 0};
    ZKUGUIDGenerator mGUIDs{100};
    RecordingErrorHandler mErrors;
};

TEST_F(QXUpdatersTest, AnActorFrameRunsPhysicsBehaviourSubControllersRootMotionAndPhysicsInOrder)
{
    IZKEntity& entity = entityWith(new QXUpdatersTestPhysics(mLog), new QXUpdatersTestBehaviour(mLog), kMotionDynamic);
    std::unique_ptr<IZKController> actor = make(entity, updaterDescription(ZKControllerFactoryTypes::kActor, {"a", "b"}));
    ASSERT_NE(actor, nullptr);
    actor->update();
    // Placing the moved entity with physics notified pushes it into the bodies, then physics updates.
    EXPECT_EQ(mLog, (std::vector<std::string>{"syncFromPhysics", "behaviour update", "a update", "b update", "generate",
                                              "syncIntoPhysics", "physics update at 1.000000"}));
    EXPECT_FLOAT_EQ(entity.getWorldTransform().getTranslation().x, 1.0f) << "the root motion moved the entity";
    EXPECT_FLOAT_EQ(entity.getQueryShapeTransform().getTranslation().x, 1.0f);

    mLog.clear();
    // Set on the entity after the actor was made, so the actor has to look at it while running and
    // not only at creation.
    entity.setProperty(kPhysicsDisabledToken, true, kAllocBucketGeneral);
    actor->update();
    // A physics update would be logged after this entry, as in the first frame, so checking the
    // last one shows that it did not run.
    EXPECT_EQ(mLog.back(), "syncIntoPhysics") << "physics disabled at run time only places the bodies";
    mLog.clear();
    actor.reset();
    EXPECT_EQ(mLog, (std::vector<std::string>{"a deleted", "b deleted"}));
}

TEST_F(QXUpdatersTest, AnActorWithoutBehaviourComponentIsRefusedWithOneReport)
{
    IZKEntity& entity = entityWith(new QXUpdatersTestPhysics(mLog), nullptr, kMotionDynamic);
    EXPECT_EQ(make(entity, updaterDescription(ZKControllerFactoryTypes::kActor, {"a"})), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"Animal\" has no \"BehaviorComponent\""), std::string::npos);
    EXPECT_EQ(mFactories.made, 0) << "no sub-controller is built for nothing";
}

TEST_F(QXUpdatersTest, AFixedEntityUpdaterRunsItsSubControllersOnTheFirstFrameOnlyAndNeverTouchesPhysics)
{
    IZKEntity& entity = entityWith(new QXUpdatersTestPhysics(mLog), nullptr, kMotionFixed);
    std::unique_ptr<IZKController> updater = make(entity, updaterDescription(ZKControllerFactoryTypes::kEntity, {"a", "b"}));
    ASSERT_NE(updater, nullptr);
    updater->update();
    // The second frame must add nothing: had the sub-controllers run again, the list would hold
    // four entries.
    updater->update();
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update"}));
}

TEST_F(QXUpdatersTest, AMovingEntityUpdaterSyncsAroundItsSubControllersAndStopsReadingPhysicsWhenDisabled)
{
    IZKEntity& entity = entityWith(new QXUpdatersTestPhysics(mLog), nullptr, kMotionDynamic);
    std::unique_ptr<IZKController> updater = make(entity, updaterDescription(ZKControllerFactoryTypes::kEntity, {"a"}));
    updater->update();
    entity.setProperty(kPhysicsDisabledToken, true, kAllocBucketGeneral);
    updater->update();
    // The first frame gives three entries, the second only two: the read from physics drops out
    // while the push into it stays.
    EXPECT_EQ(mLog, (std::vector<std::string>{"syncFromPhysics", "a update", "syncIntoPhysics", "a update",
                                              "syncIntoPhysics"}));
}

TEST_F(QXUpdatersTest, EntityUpdatersAreMadeOnlyWithSubControllersOrAPhysicsSync)
{
    for (bool needsSync : {false, true})
    {
        // Held by a plain pointer so that needsSync can be set on the fake before entityWith takes
        // it as a reference-counted one.
        auto* physics = new FakePhysicsComponent;
        physics->needsSync = needsSync;
        IZKEntity& entity = entityWith(physics, nullptr, kMotionDynamic);
        EXPECT_EQ(make(entity, updaterDescription(ZKControllerFactoryTypes::kEntity, {})) != nullptr, needsSync);
        // Each round spawns GUID 1 again, so the old entity has to leave the manager first.
        mManager.destroyEntity(&entity);
        mManager.update();
    }
}

TEST_F(QXUpdatersTest, SubControllerEntriesThatYieldNothingAreNotStoredAndTheEntityUpdaterDeletesTheRest)
{
    IZKEntity& entity = entityWith(new QXUpdatersTestPhysics(mLog), nullptr, kMotionFixed);
    std::unique_ptr<IZKController> updater =
        make(entity, updaterDescription(ZKControllerFactoryTypes::kEntity, {"a", "", "b"}));
    // The cast holds because a kEntity description is answered by the entity updater's factory.
    // Two of the three entries are stored, with no null left in the place of the middle one.
    EXPECT_EQ(static_cast<QXEntityUpdater&>(*updater).getSubControllers().size(), 2u);
    updater->update();
    updater.reset();
    EXPECT_EQ(mLog, (std::vector<std::string>{"a update", "b update", "a deleted", "b deleted"}));
}
