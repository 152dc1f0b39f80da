// The world-object controllers: the smart ball, the scene-node and random spawners, treasure, goals,
// the harp and height mouse-over, the entity overlay updater, and the descriptions their factories
// refuse.
#include "ai/JVRPropKeys.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "entity/IZKEntityOperator.h"
#include "entity/SpawningFakes.h"
#include "entity/ZKEntityTypeCache.h"
#include "entity/ZKEntityVectorGroup.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/entity/EffectControllerTestSupport.h"
#include "game/entity/world/QXEntityOverlayUpdater.h"
#include "game/entity/world/QXGoalController.h"
#include "game/entity/world/QXGoalControllerFactory.h"
#include "game/entity/world/QXHarpController.h"
#include "game/entity/world/QXHeightSpecificMouseoverController.h"
#include "game/entity/world/QXHeightSpecificMouseoverControllerFactory.h"
#include "game/entity/world/QXRandomObjectSpawningControllerFactory.h"
#include "game/entity/world/QXSceneNodeSpawnerController.h"
#include "game/entity/world/QXSceneNodeSpawnerControllerFactory.h"
#include "game/entity/world/QXSmartBallController.h"
#include "game/entity/world/QXSmartBallControllerFactory.h"
#include "game/entity/world/QXTreasureController.h"
#include "game/entity/world/QXTreasureControllerFactory.h"
#include "input/ZKCursorMotionInfo.h"
#include "input/ZKCursorMotionInfoContainer.h"
#include "logic/IZKPropertyMapOperator.h"
#include "physics/havok/ZKHavokRayPickedBodyInfo.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageTypeRegistry.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr auto kBucket = kAllocBucketGeneral;

// Takes the type tag apart from the value, so the caller has to keep the two in step, as
// kPropertyType_stringtoken with a ZKStringToken.
template <class T> void append(IZKPropertyVector& vector, ZKPropertyType type, T const& value)
{
    vector.addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(kBucket, value));
}

// Shows the tests that a controller ran its operator, on a launch or a goal: runs counts the
// calls, and lastGUID keeps the GUID of the latest map, or 0 when that map has none.
class CountingOperator : public IZKPropertyMapOperator
{
public:
    void operate(IZKPropertyMap& map) override
    {
        ++runs;
        lastGUID = map.getUnsignedInt(kGUIDToken, 0u);
    }
    int runs = 0;
    unsigned int lastGUID = 0;
};

// Creates entities through createEntity as the game's manager does.
class NodeEntityMgr : public CreatingEntityMgr
{
public:
    explicit NodeEntityMgr(IZKUMessageHandler& bus) : CreatingEntityMgr(bus), mGroup(bus) {}
    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const& id,
                                unsigned int const& parent) override
    {
        return createEntityAddToGroup(description, id, mGroup, parent);
    }

private:
    ZKEntityVectorGroup mGroup;
};

// Answers every ground probe with ground or none.
class GroundRayCast : public IZKWorldRayCast
{
public:
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, ZKRayPickOutput&) const override
    {
        return ground;
    }
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, Hits*) const override { return ground; }
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, float& fraction, ZKUVector3&) const override
    {
        fraction = 0.5f;
        return ground;
    }
    bool ground = true;
};

// Counts the messages of one type on the bus.
class TypeCounter : public ZKUListener
{
public:
    // Subscribes untargeted and for one type, so count holds messages of that type alone.
    TypeCounter(IZKUMessageHandler& bus, unsigned int type) : ZKUListener(bus) { bus.subscribeToMessage(type, this); }
    void processMessage(ZKUMessage const& message) override
    {
        ++count;
        // Other kinds of message raise the count but leave last as it was. The reference-counted
        // pointer keeps the map readable after the dispatch has ended.
        if (message.isPropertyMapMessage())
        {
            last = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        }
    }
    int count = 0;
    ZKURefCountedPtr<IZKPropertyMap> last;
};

class WorldObjectTest : public EffectControllerTest
{
protected:
    static ZKUTransform at(float x, float y, float z)
    {
        ZKUTransform transform;
        transform.setTranslation({x, y, z});
        return transform;
    }
    IZKEntity& spawnAt(unsigned int guid, ZKUVector3 const& position)
    {
        IZKEntity& entity = spawn(guid);
        entity.setWorldTranslation(position);
        return entity;
    }
    ZKEntityHandle handle(IZKEntity& entity) { return ZKEntityHandle(&entity, &mManager); }
    // Steps the clock by ms in frames of at most 100 ms.
    void wait(unsigned int ms)
    {
        // Stops with 1 to 100 ms left for the step after the loop, so 500 is four steps of 100 and
        // one more, and 1500 fourteen and one. With 0 the loop is skipped and the clock advances
        // by 0.
        for (; ms > 100; ms -= 100)
        {
            advance(100);
        }
        advance(ms);
    }
    // Steps the clock by ms and updates the controller each frame.
    void run(IZKController& controller, unsigned int ms, unsigned int frameMs = 100)
    {
        // Runs whole frames, so the time is rounded up: 250 ms in frames of 100 gives three. The
        // clock moves first, so each update sees the time of its own frame.
        for (unsigned int t = 0; t < ms; t += frameMs)
        {
            advance(frameMs);
            controller.update();
        }
    }
};

// ---- Smart ball ----

// Lets only the tapir into the cache the ball watches.
class TapirFilter : public IZKEntityOperator
{
public:
    // GUID 2 is mTapir. The ball, GUID 1, stays out, so it cannot be found as the animal to hop
    // away from.
    bool operateOnEnt(IZKEntity& entity) override { return entity.getId() == 2; }
};

class SmartBallTest : public WorldObjectTest
{
protected:
    SmartBallTest()
    {
        mBall.setProperty(kEntitySoundDataKeyToken, ZKPropertyKey(ZKStringToken("Hop")), kBucket);
    }
    std::unique_ptr<IZKController> ball(float timeout, bool allowFlying = false)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // A timeout of 0 leaves the key out, which is the description of a ball that never tires;
        // it is not stored as 0.
        if (timeout != 0.0f)
        {
            map->setProperty(kTimeoutToken, timeout, kBucket);
        }
        map->setProperty(kAllowFlyingToken, allowFlying, kBucket);
        map->setProperty(kImpulseTypeToken, ZKImpulseGeneratorTypes::kAway, kBucket);
        ZKEntityHandle entity = handle(mBall);
        // The factory is gone when this statement ends, so whatever the controller goes on using
        // has to live in the fixture, as the cache and the ray cast do.
        return std::unique_ptr<IZKController>(
            QXSmartBallControllerFactory(mGUIDs, mTime, mAnimals, mGround).createController(mBus, entity, map));
    }
    FakePhysicsComponent& physics() { return physicsOf(mBall); }

    GroundRayCast mGround;
    ZKEntityTypeCache mAnimals{mBus, new TapirFilter, 4};
    IZKEntity& mBall = spawnAt(1, {0.0f, 0.0f, 0.0f});
    IZKEntity& mTapir = spawnAt(2, {1.0f, 0.0f, 0.0f});
    TypeCounter mReactions{mBus, QXMessageTypes::SmartBallReactionOccurred};
};

TEST_F(SmartBallTest, HopsAwayFromTheAnimalEveryHalfSecondAndNeverTiresWithoutATimeout)
{
    std::unique_ptr<IZKController> const controller = ball(0.0f);
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, handle(mBall)));
    // 60 s of 100 ms frames hold 60000 / 600 = 100 checks, and each one has to hop since the
    // description carries no timeout.
    run(*controller, 60000);
    // A check once more than half a second has passed (every sixth 100 ms frame), each a hop away from
    // the tapir (towards -x).
    EXPECT_EQ(mReactions.count, 100);
    ASSERT_FALSE(physics().impulses.empty());
    EXPECT_LT(physics().impulses.front().x, 0.0f);
}

TEST_F(SmartBallTest, StopsReactingOnceItHasLainLongerThanItsTimeoutUntilReset)
{
    std::unique_ptr<IZKController> const controller = ball(10.0f);
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, handle(mBall)));
    run(*controller, 20000);
    // Ten seconds of checks every 0.6 s.
    int const lying = mReactions.count;
    // 10 s hold 16 checks at 0.6 s, the last at 9.6 s; the seventeenth would fall at 10.2 s, past
    // the timeout. The rest of the 20 s adds nothing.
    EXPECT_EQ(lying, 16);
    run(*controller, 5000);
    EXPECT_EQ(mReactions.count, lying);
    mBus.dispatchTargetedMessage(1u, ZKUGUIDMessage(QXMessageTypes::ResetBall, 1u));
    // One second is longer than the 0.6 s between checks, so at least one falls into it once the
    // ball is reset.
    run(*controller, 1000);
    EXPECT_GT(mReactions.count, lying);
}

TEST_F(SmartBallTest, InTheAirItNeitherHopsNorStopsUnlessItMayFly)
{
    std::unique_ptr<IZKController> const grounded = ball(0.0f);
    // One second holds the first check, at 600 ms, which finds the tapir and starts the reaction.
    run(*grounded, 1000);
    auto* const smart = static_cast<QXSmartBallController*>(grounded.get());
    ASSERT_TRUE(smart->isReacting());
    // The two seconds without ground hold several checks: none of them may hop, yet none of them
    // ends the reaction.
    mGround.ground = false;
    int const hops = mReactions.count;
    run(*grounded, 2000);
    EXPECT_EQ(mReactions.count, hops);
    EXPECT_TRUE(smart->isReacting());

    // A second controller on the same ball. Only it is updated now, so further reactions are its
    // own although the first one still exists, and the probe still finds no ground.
    std::unique_ptr<IZKController> const flying = ball(0.0f, true);
    run(*flying, 1000);
    EXPECT_GT(mReactions.count, hops);
}

TEST_F(SmartBallTest, TheAnimalDeletedBetweenChecksEndsTheReactionAndStopsTheBall)
{
    std::unique_ptr<IZKController> const controller = ball(0.0f);
    run(*controller, 600);
    auto* const smart = static_cast<QXSmartBallController*>(controller.get());
    ASSERT_TRUE(smart->isReacting());
    // The velocity the ball has when the tapir goes. The stop is an impulse against it: (2, 0, 1)
    // has to give -2 in x and -1 in z as the last one recorded.
    physics().linearVelocity = {2.0f, 0.0f, 1.0f};
    mManager.destroyEntity(&mTapir);
    mManager.update();
    run(*controller, 600);
    EXPECT_FALSE(smart->isReacting());
    ASSERT_FALSE(physics().impulses.empty());
    EXPECT_EQ(physics().impulses.back().x, -2.0f);
    EXPECT_EQ(physics().impulses.back().z, -1.0f);
}

// ---- Scene-node spawner ----

class SceneNodeSpawnerTest : public WorldObjectTest
{
protected:
    static constexpr unsigned int kTreeGUID = 7;

    SceneNodeSpawnerTest()
    {
        // Both nodes lie at height 3 and the launch transform at height 2, so the height of a
        // created object tells where it came from: 3 from a node, 2 from a launch.
        ZKURefCountedPtr<IZKPropertyMap> const nodes = newMap();
        nodes->setProperty(ZKPropertyKey(ZKStringToken("Leaves1")), at(0.0f, 3.0f, 0.0f), kBucket);
        nodes->setProperty(ZKPropertyKey(ZKStringToken("Leaves2")), at(1.0f, 3.0f, 0.0f), kBucket);
        mTree.setProperty(kAdditionalSceneNodesToken, nodes, kBucket);
        mTree.setProperty(kLaunchTransformToken, at(0.0f, 2.0f, 0.0f), kBucket);
        // Away from the origin, to show that the transforms are taken relative to the tree: a
        // launch has to appear at x = 10.
        mTree.setWorldTranslation({10.0f, 0.0f, 0.0f});
    }
    ZKURefCountedPtr<IZKPropertyMap> description(bool withNodes = true, bool withFruit = true, bool fail = false)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // Equal bounds leave a single possible wait of 1 s, so the tests can count on it in spite
        // of the random generator.
        map->setProperty(kMinimumBlockingTimeToken, 1.0f, kBucket);
        map->setProperty(kMaximumBlockingTimeToken, 1.0f, kBucket);
        map->setProperty(kMaxDropsToken, 3u, kBucket);
        map->setProperty(kJumpScaleToken, 0.5f, kBucket);
        map->setProperty(kLaunchScaleToken, 2.0f, kBucket);
        // The three message types are the tests' own, counted up from ToolWellRemoveAll. launch
        // and addToPool pass the same 1000 and 1002 to send, so both places must change together.
        map->setProperty(kLaunchMessageTypeToken, QXMessageTypes::ToolWellRemoveAll + 1000u, kBucket);
        map->setProperty(kSpawnFromPoolMessageTypeToken, QXMessageTypes::ToolWellRemoveAll + 1001u, kBucket);
        map->setProperty(kAddToPoolMessageTypeToken, QXMessageTypes::ToolWellRemoveAll + 1002u, kBucket);
        map->setProperty(kLaunchOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(mLaunched.get()), kBucket);
        ZKURefCountedPtr<IZKPropertyVector> const names(new ZKPropertyVector);
        if (withNodes)
        {
            append(*names, kPropertyType_stringtoken, ZKStringToken("Leaves1"));
            append(*names, kPropertyType_stringtoken, ZKStringToken("Leaves2"));
        }
        // The key is set even when the list is empty, as is the one for the descriptions below, so
        // those cases are about empty lists and not about missing keys.
        map->setProperty(kSpawnNodeListToken, names, kBucket);
        ZKURefCountedPtr<IZKPropertyVector> const fruit(new ZKPropertyVector);
        if (withFruit)
        {
            ZKURefCountedPtr<IZKPropertyMap> const kind = newMap();
            kind->setProperty(kNameToken, ZKStringToken("Fruit"), kBucket);
            kind->setProperty(ZKPropertyKey(ZKStringToken("Fail")), fail, kBucket);
            append(*fruit, kPropertyType_propertymap, kind);
        }
        map->setProperty(kDescriptionsToken, fruit, kBucket);
        return map;
    }
    std::unique_ptr<QXSceneNodeSpawnerController> spawner(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        ZKEntityHandle entity = handle(mTree);
        return std::unique_ptr<QXSceneNodeSpawnerController>(static_cast<QXSceneNodeSpawnerController*>(
            QXSceneNodeSpawnerControllerFactory(mGUIDs, mRandom, mTime, mFruit, mErrors)
                .createController(mBus, entity, map)));
    }
    void send(unsigned int offset, unsigned int guid = 0)
    {
        mBus.dispatchMessage(ZKUGUIDMessage(QXMessageTypes::ToolWellRemoveAll + offset, guid));
    }
    void launch() { send(1000); }
    void addToPool(unsigned int guid) { send(1002, guid); }
    unsigned long fruitInWorld() const
    {
        // GUIDs of spawned objects start at 100 and nextGUID is the next to be given, so this asks
        // for every GUID handed out so far and counts those that still have an entity.
        unsigned long count = 0;
        for (unsigned int guid = 100; guid < mFruit.nextGUID; ++guid)
        {
            count += mFruit.getEntityByGUID(guid) != nullptr ? 1 : 0;
        }
        return count;
    }
    // The spawned list's removal request is what the entity spawner acts on: do so here.
    void removeRequested(unsigned int guid)
    {
        mFruit.destroyEntity(mFruit.getEntityByGUID(guid));
        mFruit.update();
    }

    ZKURandom mRandom;
    // A manager apart from mManager, which holds the tree, so fruitInWorld counts nothing but
    // spawned objects.
    NodeEntityMgr mFruit{mBus};
    ZKURefCountedPtr<CountingOperator> mLaunched{new CountingOperator};
    IZKEntity& mTree = spawn(kTreeGUID);
};

TEST_F(SceneNodeSpawnerTest, LaunchesUpToMaxDropsAndAgainOnceOneLeavesTheWorld)
{
    auto const controller = spawner(description());
    // MaxDrops is 3, so the fourth launch has to pass without effect: three objects, three
    // operator runs and nothing left to launch.
    for (int i = 0; i < 4; ++i)
    {
        launch();
    }
    EXPECT_EQ(fruitInWorld(), 3u);
    EXPECT_EQ(mLaunched->runs, 3);
    EXPECT_EQ(controller->getLaunchable(), 0u);
    // Launched at the launch transform over the tree, with the launch scale written into the kind.
    IZKEntity const* const first = mFruit.getEntityByGUID(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getZKUTransform(kTransformToken).getTranslation().x, 10.0f);
    EXPECT_EQ(first->getZKUTransform(kTransformToken).getTranslation().y, 2.0f);

    // The object leaves without going to the pool, so its place becomes launchable and not pooled.
    mFruit.destroyEntity(mFruit.getEntityByGUID(101));
    mFruit.update();
    EXPECT_EQ(controller->getLaunchable(), 1u);
    launch();
    EXPECT_EQ(fruitInWorld(), 3u);
    // The rule the controller keeps: launchable, pooled and spawned add up to MaxDrops, here 0 + 0
    // + 3.
    EXPECT_EQ(controller->getLaunchable() + controller->getPooled() + controller->getSpawnedCount(), 3u);
}

TEST_F(SceneNodeSpawnerTest, APooledObjectComesBackAtANodeAtTheNextInterval)
{
    auto const controller = spawner(description());
    TypeCounter removals(mBus, ZKAMsg::RemoveSpawnedEntity);
    launch();
    // Pooling sends one removal request and leaves the destroying to whoever hears it, so the test
    // destroys the object itself before it looks at the pool.
    addToPool(100);
    EXPECT_EQ(removals.count, 1);
    removeRequested(100);
    EXPECT_EQ(controller->getPooled(), 1u);
    EXPECT_EQ(fruitInWorld(), 0u);
    // 1.5 s hold one 1 s interval and not two. The new object gets the next GUID, 101, and its
    // height 3 shows that it came from a node and not from a launch.
    run(*controller, 1500);
    EXPECT_EQ(controller->getPooled(), 0u);
    ASSERT_EQ(fruitInWorld(), 1u);
    float const y = mFruit.getEntityByGUID(101)->getZKUTransform(kTransformToken).getTranslation().y;
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(controller->getLaunchable() + controller->getPooled() + controller->getSpawnedCount(), 3u);
}

TEST_F(SceneNodeSpawnerTest, ToolWellRemoveAllDestroysWhatIsOutAndMakesEverythingLaunchable)
{
    auto const controller = spawner(description());
    launch();
    launch();
    launch();
    // Leaves one object pooled and two out, so the reset has to deal with both kinds to reach
    // three launchable.
    addToPool(100);
    removeRequested(100);
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ToolWellRemoveAll));
    mFruit.update();
    EXPECT_EQ(fruitInWorld(), 0u);
    EXPECT_EQ(controller->getLaunchable(), 3u);
    launch();
    launch();
    launch();
    EXPECT_EQ(fruitInWorld(), 3u);
}

TEST_F(SceneNodeSpawnerTest, WithoutDescriptionsOrNodesOrWhenCreationFailsNothingIsSpawnedOrCounted)
{
    struct Case
    {
        char const* name;
        bool nodes;
        bool fruit;
        bool fail;
        unsigned long reports;
    };
    // Empty lists are reported once, at creation; a creation that fails gives no report at all. In
    // no row may anything be spawned: the expected 1 below would need nodes, fruit and no failure
    // together.
    for (Case const& c : {Case{"no descriptions", true, false, false, 1}, Case{"no nodes", false, true, false, 1},
                          Case{"failed creation", true, true, true, 0}})
    {
        mErrors.reports.clear();
        auto const controller = spawner(description(c.nodes, c.fruit, c.fail));
        ASSERT_NE(controller, nullptr) << c.name;
        EXPECT_EQ(mErrors.reports.size(), c.reports) << c.name;
        addToPool(0);
        run(*controller, 3000);
        if (c.nodes)
        {
            launch();
        }
        EXPECT_EQ(controller->getSpawnedCount(), c.nodes && c.fruit && !c.fail ? 1u : 0u) << c.name;
        EXPECT_EQ(mLaunched->runs, 0 + (c.nodes && c.fruit && !c.fail ? 1 : 0)) << c.name;
        // The same number after 3 s of updates as after creation, so nothing is reported again
        // each frame.
        EXPECT_EQ(mErrors.reports.size(), c.reports) << c.name;
    }
}

// ---- Random object spawner ----

TEST_F(SceneNodeSpawnerTest, ARandomSpawnerWithOneDropWaitsForItsObjectToLeave)
{
    // The pool spawns through the current setting's manager.
    class FruitSetting : public FakeSetting
    {
    public:
        explicit FruitSetting(IZKEntityMgr& entities) : mEntities(entities) {}
        IZKEntityMgr* getEntityManager() const override { return &mEntities; }

    private:
        IZKEntityMgr& mEntities;
    } setting(mFruit);
    FakeSettingManager settings;
    settings.setting = &setting;
    ZKURefCountedPtr<IZKPropertyMap> const single = description();
    // Overrides the 3 set by description, so one object out is enough to block the next spawn.
    single->setProperty(kMaxDropsToken, 1u, kBucket);
    ZKEntityHandle entity = handle(mTree);
    std::unique_ptr<IZKController> const controller(
        QXRandomObjectSpawningControllerFactory(mGUIDs, mRandom, mTime, settings, mErrors)
            .createController(mBus, entity, single));
    ASSERT_NE(controller, nullptr);
    // No message is sent: the spawner works by the 1 s interval alone. Five seconds would allow
    // several drops, but the first is still out.
    run(*controller, 5000);
    EXPECT_EQ(mLaunched->runs, 1);
    IZKEntity* const dropped = mFruit.getEntityByGUID(100);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->getZKUTransform(kTransformToken).getTranslation().y, 3.0f);
    mFruit.destroyEntity(dropped);
    mFruit.update();
    run(*controller, 2000);
    EXPECT_EQ(mLaunched->runs, 2);
}

// ---- Treasure ----

class TreasureTest : public WorldObjectTest
{
protected:
    std::vector<std::unique_ptr<QXTreasureController>> treasures(int count)
    {
        std::vector<std::unique_ptr<QXTreasureController>> made;
        for (int i = 0; i < count; ++i)
        {
            IZKEntity& chest = spawnAt(static_cast<unsigned int>(20 + i), {static_cast<float>(i), 0.0f, 0.0f});
            chest.setProperty(kTreasureAvailableToken, false, kBucket);
            mChests.push_back(&chest);
            made.push_back(std::make_unique<QXTreasureController>(mBus, 50u + static_cast<unsigned int>(i), mTime,
                                                                  handle(chest), mSparkle));
        }
        // Every treasure starts hidden, with no challenge and none counted out.
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::EndChallengeTask));
        return made;
    }
    int out() const
    {
        return static_cast<int>(std::ranges::count_if(
            mChests, [](IZKEntity const* chest) { return chest->getBool(kTreasureAvailableToken, false); }));
    }
    // Frames of 0.1 s; returns the most out at once.
    int runAll(std::vector<std::unique_ptr<QXTreasureController>>& all, int seconds)
    {
        int most = 0;
        for (int frame = 0; frame < seconds * 10; ++frame)
        {
            advance(100);
            for (auto& treasure : all)
            {
                treasure->update();
            }
            most = std::max(most, out());
        }
        return most;
    }

    ZKUResourceName mSparkle{u"Sparkle"};
    std::vector<IZKEntity*> mChests;
    MessageLog mLog{mBus, 0};
};

TEST_F(TreasureTest, NeverMoreThanThreeOutAndEachSparklesFirstWithinFiveSeconds)
{
    auto all = treasures(5);
    // 12000 frames with five treasures: the most out at once has to reach 3 as well as stay within
    // it.
    EXPECT_EQ(runAll(all, 1200), 3);
    EXPECT_GT(mLog.particles.size(), 3u);

    // A fresh treasure's first sparkle.
    auto one = treasures(1);
    mChests.back()->setProperty(kTreasureAvailableToken, true, kBucket);
    std::vector<std::unique_ptr<QXTreasureController>> alone;
    // The first five are no longer updated from here, so a new sparkle can only be this
    // treasure's.
    alone.push_back(std::move(one.front()));
    unsigned long const before = mLog.particles.size();
    int frames = 0;
    // The limit ends the loop if no sparkle comes at all; frames is then 100 and the check below
    // fails.
    while (mLog.particles.size() == before && frames < 100)
    {
        advance(100);
        alone.front()->update();
        ++frames;
    }
    // 5 s are 50 frames of 100 ms, and a wait that must be exceeded ends one frame later.
    EXPECT_LE(frames, 51);
    EXPECT_EQ(mLog.particles.back(), "Sparkle");
}

TEST_F(TreasureTest, AChallengeHidesEveryTreasureAndNoneComesOutUntilItEnds)
{
    auto all = treasures(3);
    for (IZKEntity* chest : mChests)
    {
        chest->setProperty(kTreasureAvailableToken, true, kBucket);
    }
    // The flags were set from outside; a second of updates lets the controllers take them into
    // their count.
    runAll(all, 1);
    // The count is read through the class, so it is shared by all treasures and not kept by each
    // one.
    ASSERT_EQ(QXTreasureController::getActiveTreasures(), 3);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::StartChallengeTask));
    // Checked before any update, so the message itself has to hide them.
    EXPECT_EQ(out(), 0);
    EXPECT_EQ(runAll(all, 600), 0);
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::EndChallengeTask));
    EXPECT_GT(runAll(all, 600), 0);
}

// ---- Goal ----

class GoalTest : public WorldObjectTest
{
protected:
    std::unique_ptr<IZKController> goal(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        ZKEntityHandle entity = handle(mPosts);
        return std::unique_ptr<IZKController>(
            QXGoalControllerFactory(mGUIDs, mTime, mErrors).createController(mBus, entity, map));
    }
    ZKURefCountedPtr<IZKPropertyMap> keys()
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kFirstRigidBodyIdToken, ZKStringToken("Front"), kBucket);
        map->setProperty(kSecondRigidBodyIdToken, ZKStringToken("Back"), kBucket);
        map->setProperty(kMinimumBlockingTimeToken, 1.0f, kBucket);
        map->setProperty(kOperatorToken, ZKURefCountedPtr<IZKPropertyMapOperator>(mScored.get()), kBucket);
        map->setProperty(kGoalTagToken, ZKIdentifier(ZKStringToken("Ball")), kBucket);
        return map;
    }
    void hit(char const* body, IZKEntity& entity)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kRigidBodyNameToken, ZKStringToken(body), kBucket);
        map->setProperty(kEntityToken, &entity, kBucket);
        // Sent to the posts and not to the ball; the ball only travels inside the map, as a plain
        // pointer that has to stay valid for the dispatch.
        mBus.dispatchTargetedMessage(mPosts.getId(), ZKPropertyMapMessage(ZKUMsg::TriggerHit, map));
    }

    ZKURefCountedPtr<CountingOperator> mScored{new CountingOperator};
    IZKEntity& mPosts = spawn(30);
    IZKEntity& mBall = spawn(31);
};

TEST_F(GoalTest, ScoresOncePerPassOfATaggedObjectWithinTheWindow)
{
    ZKIdentifier const ball(ZKStringToken("Ball"));
    struct Case
    {
        char const* name;
        char const* tag;
        std::vector<std::pair<char const*, unsigned int>> hits; // body, ms before the hit
        int goals;
    };
    // A goal is Front, then Back within the 1 s window, by an object with the goal's tag: 500 ms
    // scores, 1500 ms does not. The second Back of the quick pair scores nothing more, and a hit
    // on another body in between spoils nothing.
    for (Case const& c : {
             Case{"second body alone, early in the run", "Ball", {{"Back", 0}}, 0},
             Case{"a pass", "Ball", {{"Front", 0}, {"Back", 500}}, 1},
             Case{"too slow", "Ball", {{"Front", 0}, {"Back", 1500}}, 0},
             Case{"two quick second-body hits", "Ball", {{"Front", 0}, {"Back", 100}, {"Back", 100}}, 1},
             Case{"another tag", "Stick", {{"Front", 0}, {"Back", 100}}, 0},
             Case{"another body", "Ball", {{"Front", 0}, {"Side", 100}, {"Back", 100}}, 1},
         })
    {
        mScored->runs = 0;
        mBall.setProperty(kGoalTagToken, ZKIdentifier(ZKStringToken(c.tag)), kBucket);
        // A new controller for each row, so that a Front hit left over from one cannot help the
        // next to a goal.
        std::unique_ptr<IZKController> const controller = goal(keys());
        for (auto const& [body, ms] : c.hits)
        {
            wait(ms);
            hit(body, mBall);
        }
        EXPECT_EQ(mScored->runs, c.goals) << c.name;
        if (c.goals > 0)
        {
            // The operator gets the GUID of the goal, 30, not that of the ball, 31.
            EXPECT_EQ(mScored->lastGUID, mPosts.getId()) << c.name;
        }
    }
}

// ---- Harp and height mouse-over ----

class PickedBody : public ZKHavokRayPickedBodyInfo
{
public:
    // The base gets null for both of its pointers; the two overrides answer from the stored
    // numbers instead.
    PickedBody(float y, float height) : ZKHavokRayPickedBodyInfo(nullptr, nullptr), mY(y), mHeight(height) {}
    // The position is the foot of the body: with y 1 and height 2 the tests take it to span 1 to
    // 3.
    void calculatePosition(ZKUVector3& out) const override { out = {0.0f, mY, 0.0f}; }
    float calculateHeight() const override { return mHeight; }

private:
    float mY;
    float mHeight;
};

class PointerTest : public WorldObjectTest
{
protected:
    PointerTest()
    {
        for (int i = 0; i < 2; ++i)
        {
            mMotions.addCursorMotionInfo();
        }
    }
    void point(unsigned long pointer, IZKEntity* entity, float y, float speed)
    {
        // A null entity gives a null handle, a pointer over nothing; position and body are filled
        // in all the same.
        mPicks[pointer].entity = entity != nullptr ? handle(*entity) : ZKEntityHandle();
        mPicks[pointer].position = {0.0f, y, 0.0f};
        mPicks[pointer].bodyInfo = &mBody;
        mMotions.get(pointer).speed = speed;
        mMotions.get(pointer).direction = {1.0f, 0.0f, 0.0f};
    }

    PickedBody mBody{1.0f, 2.0f};
    // Handed to the controllers when they are made and changed in place afterwards by point, so an
    // update sees the picks of its own row.
    ZKRayPickOutput mPicks[2];
    ZKCursorMotionInfoContainer mMotions;
    IZKEntity& mFence = spawn(40);
    IZKEntity& mRock = spawn(41);
};

TEST_F(PointerTest, TheHarpSoundsOncePerMovingPointerOverItEachFrame)
{
    TypeCounter sounds(mBus, QXMessageTypes::SoundImpact);
    QXHarpController harp(mBus, 1, mFence.getId(), mPicks, mMotions);
    struct Case
    {
        char const* name;
        float speed0;
        IZKEntity* over0;
        float speed1;
        IZKEntity* over1;
        int sounds;
    };
    for (Case const& c : {Case{"resting", 0.0f, &mFence, 0.0f, nullptr, 0},
                          Case{"moving", 3.0f, &mFence, 0.0f, nullptr, 1},
                          Case{"moving elsewhere", 3.0f, &mRock, 0.0f, nullptr, 0},
                          Case{"two moving", 3.0f, &mFence, 0.5f, &mFence, 2}})
    {
        sounds.count = 0;
        point(0, c.over0, 1.5f, c.speed0);
        point(1, c.over1, 1.5f, c.speed1);
        harp.update();
        EXPECT_EQ(sounds.count, c.sounds) << c.name;
    }
    ASSERT_TRUE(sounds.last);
    EXPECT_EQ(sounds.last->getUnsignedInt(kGUIDToken, 0u), mFence.getId());
    // The last sound comes from the second pointer of the last row, so its speed 0.5 is expected
    // and not the 3 of the first.
    EXPECT_EQ(sounds.last->getFloat(kSwipeMagnitudeToken, 0.0f), 0.5f);
    EXPECT_EQ(sounds.last->getZKUTransform(kClickTransformToken).getTranslation().y, 1.5f);
}

class SoundPropertyLog : public ZKUListener
{
public:
    SoundPropertyLog(IZKUMessageHandler& bus, unsigned int guid) : ZKUListener(bus)
    {
        // Only messages of this one type, sent to this one entity, arrive, which is what makes the
        // cast in processMessage hold.
        bus.subscribeToTargetedMessage(guid, ZKUMsg::SetSoundPropertyForEntity, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        values.push_back(static_cast<ZKUSetSoundPropertyForEntityMessage const&>(message).getNumericValue());
    }
    std::vector<float> values;
};

TEST_F(PointerTest, HeightMouseOverReportsThePercentageFromTheTopOfTheLowerHit)
{
    SoundPropertyLog log(mBus, mFence.getId());
    QXHeightSpecificMouseoverController height(mBus, 1, mFence.getId(), mPicks, ZKStringToken("Pitch"));
    // The body spans y 1..3.
    struct Case
    {
        char const* name;
        IZKEntity* over0;
        float y0;
        IZKEntity* over1;
        float y1;
        float value;
    };
    // The value is (top - y) / height in percent: (3 - 2) / 2 gives 50, (3 - 1) / 2 gives 100. In
    // the middle row the lower hit at 1 is over the rock and does not count. Over nothing, 0 is
    // sent.
    for (Case const& c : {Case{"none", nullptr, 0.0f, nullptr, 0.0f, 0.0f}, Case{"top", &mFence, 3.0f, nullptr, 0.0f, 0.0f},
                          Case{"middle", &mFence, 2.0f, &mRock, 1.0f, 50.0f},
                          Case{"lower of two", &mFence, 2.5f, &mFence, 1.0f, 100.0f}})
    {
        point(0, c.over0, c.y0, 0.0f);
        point(1, c.over1, c.y1, 0.0f);
        height.update();
        ASSERT_FALSE(log.values.empty());
        EXPECT_FLOAT_EQ(log.values.back(), c.value) << c.name;
    }
    // A height of 0 leaves nothing to divide by; the answer has to be 0.
    PickedBody flat(1.0f, 0.0f);
    mPicks[0].bodyInfo = &flat;
    // The second pointer still holds a hit at the foot of the fence, which as the lower one would
    // give 100.
    mPicks[1].entity = ZKEntityHandle();
    height.update();
    EXPECT_EQ(log.values.back(), 0.0f);
    // Four rows and the flat body: each update sends one value, also when nothing is hit.
    EXPECT_EQ(log.values.size(), 5u);
}

// ---- Entity overlay updater ----

class Cameras : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return current; }
    ZKRCamera* current = nullptr;
};

class OverlayTest : public WorldObjectTest
{
protected:
    OverlayTest()
    {
        // The types go into a manager reached by a static call, before the listener subscribes to
        // one of them. gtest builds the fixture anew for each test, so this runs each time.
        ZKUIMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mBus.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, &mGUI);
    }

    class GUILog : public ZKUListener
    {
    public:
        explicit GUILog(IZKUMessageHandler& bus) : ZKUListener(bus) {}
        void processMessage(ZKUMessage const& message) override
        {
            auto const& gui = static_cast<ZKGUIMessage const&>(message);
            ZKURefCountedPtr<IZKPropertyMap> const map = gui.getVal();
            actions.emplace_back(map->getString(kGUIActionToForceToken).c_str());
            arguments.push_back(map->getPropertyVector(kGUIActionToForceParametersToken));
        }
        std::vector<std::string> actions;
        std::vector<ZKURefCountedPtr<IZKPropertyVector>> arguments;
    };
    ZKURefCountedPtr<IZKPropertyVector> extra(int count)
    {
        ZKURefCountedPtr<IZKPropertyVector> const vector(new ZKPropertyVector);
        for (int i = 0; i < count; ++i)
        {
            // Counts up from 10, so a value tells its place: the third extra is 12.
            append(*vector, kPropertyType_int, 10 + i);
        }
        return vector;
    }

    ZKUUniqueID mIds;
    ZKRRenderer mRenderer{mBus, nullptr, mIds, mTime};
    GUILog mGUI{mBus};
    QXEntityOverlayUpdater mOverlay{mBus, mRenderer, ZKStringToken("Playset"), "ShowMarker", "MoveMarker", 4};
    IZKEntity& mTapir = spawnAt(50, {0.2f, 0.4f, 0.0f});
};

TEST_F(OverlayTest, ShowsOnceTracksEachFrameAndHidesForTheNullHandle)
{
    mOverlay.setEntity(handle(mTapir), extra(5));
    // The same entity again sends no second show, so after one update there are two actions and
    // not three.
    mOverlay.setEntity(handle(mTapir), extra(5));
    mOverlay.update();
    ASSERT_EQ(mGUI.actions, (std::vector<std::string>{"ShowMarker", "MoveMarker"}));
    // Without a camera the renderer's projection places it: identity, so (0.6, 0.3).
    EXPECT_FLOAT_EQ((*mGUI.arguments[1])[1]->get<float>(), 0.6f);
    // The range -1 to 1 becomes 0 to 1 with y turned downward: (0.2 + 1) / 2 = 0.6 and (1 - 0.4) /
    // 2 = 0.3.
    EXPECT_FLOAT_EQ((*mGUI.arguments[1])[2]->get<float>(), 0.3f);
    EXPECT_EQ((*mGUI.arguments[1])[0]->get<int>(), 4);

    mOverlay.setEntity(ZKEntityHandle(), nullptr);
    mOverlay.update();
    EXPECT_EQ(mGUI.actions.size(), 3u);
    // Hiding uses the show action with false as its flag, and carries just the 4 and the flag. The
    // update after it sends no move.
    EXPECT_EQ(mGUI.actions.back(), "ShowMarker");
    EXPECT_FALSE((*mGUI.arguments.back())[1]->get<bool>());
    EXPECT_EQ(mGUI.arguments.back()->size(), 2u);
}

TEST_F(OverlayTest, ShowingAgainKeepsOnlyTheNewExtraArguments)
{
    IZKEntity& other = spawn(51);
    mOverlay.setEntity(handle(mTapir), extra(5));
    EXPECT_EQ(mGUI.arguments.back()->size(), 7u);
    // Two fixed arguments and the three new extras make five; adding to the old list would give
    // ten. Index 4 is then the third extra, 12.
    mOverlay.setEntity(handle(other), extra(3));
    ZKURefCountedPtr<IZKPropertyVector> const shown = mGUI.arguments.back();
    ASSERT_EQ(shown->size(), 5u);
    EXPECT_EQ((*shown)[0]->get<int>(), 4);
    EXPECT_TRUE((*shown)[1]->get<bool>());
    EXPECT_EQ((*shown)[4]->get<int>(), 12);
}

TEST_F(OverlayTest, BehindTheCameraOrGoneTheEntityIsOffScreenOrSkipped)
{
    ZKRPerspectiveCamera camera;
    // Looks from z = 5 towards z = 10, which leaves the tapir at z = 0 behind it.
    camera.setView({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 1.0f, 0.0f}, false);
    Cameras cameras;
    cameras.current = &camera;
    mOverlay.setCameraManager(&cameras);
    mOverlay.setEntity(handle(mTapir), nullptr);
    mOverlay.update();
    mOverlay.update();
    // One show and two moves: an entity behind the camera is still placed each frame, at
    // kOffScreen in both directions.
    ASSERT_EQ(mGUI.actions.size(), 3u);
    EXPECT_EQ((*mGUI.arguments.back())[1]->get<float>(), QXEntityOverlayUpdater::kOffScreen);
    EXPECT_EQ((*mGUI.arguments.back())[2]->get<float>(), QXEntityOverlayUpdater::kOffScreen);
    mManager.destroyEntity(&mTapir);
    mManager.update();
    // With the entity gone the update sends neither a move nor a hide, so the count stays at
    // three.
    mOverlay.update();
    EXPECT_EQ(mGUI.actions.size(), 3u);
}

// ---- Descriptions the factories refuse ----

TEST_F(GoalTest, FactoriesRefuseADescriptionMissingARequiredKeyWithOneReportNamingIt)
{
    struct Case
    {
        ZKPropertyKey const* key;
        char const* report;
    };
    for (Case const& c : {Case{&kFirstRigidBodyIdToken, "A goal without \"FirstRigidBodyId\" is not made."},
                          Case{&kGoalTagToken, "A goal without \"GoalTag\" is not made."},
                          Case{&kOperatorToken, "A goal without \"Operator\" is not made."}})
    {
        mErrors.reports.clear();
        ZKURefCountedPtr<IZKPropertyMap> const map = keys();
        // Takes out one required key and leaves the rest, so the report can only be about that
        // key.
        map->removeProperty(*c.key);
        EXPECT_EQ(goal(map), nullptr) << c.report;
        EXPECT_EQ(mErrors.reports, std::vector<std::string>{c.report});
    }
    mErrors.reports.clear();
    ZKEntityHandle entity = handle(mPosts);
    EXPECT_EQ(QXTreasureControllerFactory(mGUIDs, mTime, mErrors).createController(mBus, entity, newMap()), nullptr);
    EXPECT_EQ(QXHeightSpecificMouseoverControllerFactory(mGUIDs, {}, mErrors).createController(mBus, entity, newMap()),
              nullptr);
    ZKURandom const random;
    QXSceneNodeSpawnerControllerFactory spawners(mGUIDs, random, mTime, mManager, mErrors);
    // An empty map lacks several keys the spawner is described by, but only one of them is
    // reported.
    EXPECT_EQ(spawners.createController(mBus, entity, newMap()), nullptr);
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"A treasure without \"TreasureAvailable\" is not made.",
                                        "A height mouse-over controller without \"SoundPropertyName\" is not made.",
                                        "A scene-node spawner without \"MinimumBlockingTime\" is not made."}));
}
} // namespace
