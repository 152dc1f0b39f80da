/*
 * Drives the behaviour component frame by frame over a fixture graph and checks where the entity
 * ends up, what goes out on the bus and what the climb and docking calls hand to the graph's
 * nodes. Each test calls make, which builds the behaviour, an entity with model and skeleton, and
 * the component on top of the fixture's fakes. frame then runs update and generate from the
 * entity's world transform and writes the result back, so movement adds up over frames. The proxy
 * fake stands between root motion and result, and records every step it is asked for. The fakes
 * outlive a call of make, so loops that count messages clear them for each case.
 */
#include "animation/behaviour/ZKHavokBehaviorComponent.h"

#include "animation/NodesTestClip.h"
#include "animation/ZKGAnimationController.h"
#include "animation/ZKRSkeleton.h"
#include "animation/behaviour/RecordingBus.h"
#include "animation/nodes/IZKDockingPath.h"
#include "animation/nodes/IZKSurfaceAligner.h"
#include "animation/nodes/ZKClimbSurfaceModifier.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animkit/hkaAnimationContainer.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbModifierGenerator.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/FakePhysicsWorld.h"
#include "support/TestBehavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A proxy that stops `held` short of (or beyond) where it is asked to go.
class FullComponentTestProxy : public FakePhysicsComponent
{
public:
    // The arguments of one integrateCharacterProxy call, as the component passed them.
    struct Step
    {
        ZKUVector3 desired;
        ZKUVector3 velocity;
        float deltaSeconds;
    };
    // With this flag set the component sends its movement through the proxy; a test clears it to
    // let the entity move without one.
    FullComponentTestProxy() { characterProxy = true; }
    ZKUVector3 integrateCharacterProxy(ZKUVector3 const& desired, ZKUVector3 const& velocity,
                                       float deltaSeconds) override
    {
        steps.push_back({desired, velocity, deltaSeconds});
        // With a desired z of 0.1 and a held z of -0.04 the character ends at 0.06.
        return desired + held;
    }

    std::vector<Step> steps;
    // While it is zero the character gets exactly where it asks to go.
    ZKUVector3 held;
};

// An engine node as the component sees one: it docks and aligns to the surface, and keeps what it
// is handed.
class FullComponentTestNode : public hkbModifier, public IZKDockingPath, public IZKSurfaceAligner
{
public:
    // Leaves the pose alone; the component is concerned with the two interfaces that the node
    // implements.
    void modify(hkbContext const&, hkbGeneratorOutput&) override {}
    bool isDockingActive() const override { return docking; }
    void generateCurve(hkQsTransform const& worldFromModel, hkVector4 const& entryPos, hkVector4 const&,
                       hkVector4 const& exitPos, hkVector4 const&, hkReal scale,
                       hkReal entryTurnBias) override
    {
        // Kept for the tests to compare. The entry and exit directions are not recorded.
        curveFrom = worldFromModel.m_translation;
        curveEntry = entryPos;
        curveExit = exitPos;
        curveScale = scale;
        curveBias = entryTurnBias;
    }
    int getNumControlPoints() const override { return 3; }
    bool isUsingInterpolate() const override { return true; }
    bool getControlPoint(int index, hkVector4& out) const override
    {
        // Of the three points reported just the middle one is answered; for any other index out
        // stays as it was.
        if (index != 1)
        {
            return false;
        }
        out = {1.0f, 2.0f, 3.0f, 0.0f};
        return true;
    }

    // Off at first, so a node counts as an active docking node only after the test switches it on.
    bool docking = false;
    hkVector4 curveFrom;
    hkVector4 curveEntry;
    hkVector4 curveExit;
    hkReal curveScale = 0.0f;
    hkReal curveBias = 0.0f;
};

// The full-component graph over a character of a root and a ribcage `ribcage` ahead of it; the walk
// carries the character 1 m a second along its model z.
class FullComponentTestBehavior : public TestBehavior
{
public:
    // With nodes, each is put over the graph's root in a modifier generator of its own.
    explicit FullComponentTestBehavior(float ribcage, std::vector<hkbModifier*> const& engineNodes = {})
        : TestBehavior(ribcage)
    {
        readGraph(readTestFile(std::string(ZK_BEHAVIOUR_FIXTURES) + "/FullComponent.xml"),
                  "FullComponent.xml");
        // Walk gets the clip that moves; all other clips of the graph share the one that stands
        // still.
        for (hkbClipGenerator* clip : clips())
        {
            (clip->getName() == "Walk" ? mWalk : mStill).bind(clip);
        }
        for (hkbModifier* node : engineNodes)
        {
            // The wrapper is built around the present root before it replaces that root. The last
            // node of the list therefore ends up outermost: for {first, second} the root is the
            // wrapper of second, which holds the wrapper of first, which holds the graph's own
            // root.
            auto* const wrapper = new hkbModifierGenerator(mGraph->getRootGenerator(), node);
            mGraph->setRootGenerator(wrapper);
            wrapper->removeReference();
        }
    }

    // Tells whether the graph is playing the standing clip, which is how the tests see that an
    // Idle event has been acted on.
    bool stillActive() const
    {
        for (hkbGenerator const* node : mGraph->getActiveNodes())
        {
            if (node->getName() == "Still")
            {
                return true;
            }
        }
        return false;
    }

    // One second long and one metre forward, so a frame of 0.1 s carries the character 0.1 m.
    NodesTestClip mWalk{1.0f, 1.0f};
    NodesTestClip mStill{1.0f, 0.0f};
};

// Holds the fakes and the entity that a component needs. The component itself is a local of each
// test and so is gone before these members are.
class ZKHavokBehaviorComponentTest : public ::testing::Test
{
protected:
    static constexpr unsigned int kGUID = 9u;

    // An entity of that scale at placement whose model is skinned with the character's skeleton.
    ZKURefCountedPtr<ZKHavokBehaviorComponent> make(float entityScale = 1.0f,
                                                    ZKUTransform const& placement = ZKUTransform::identity(),
                                                    float ribcage = 0.2f,
                                                    std::vector<hkbModifier*> const& nodes = {})
    {
        // May be called again within a test: behaviour, entity, model and animation component are
        // replaced, while bus, proxy, world and skeleton stay. Whatever the component finds
        // through the entity is set before the component is constructed.
        mBehavior = new FullComponentTestBehavior(ribcage, nodes);
        ZKURefCountedPtr<IZKPropertyMap> const map = mMaps.createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kEntityScaleToken, entityScale, kAllocBucketGeneral);
        map->setProperty(kGUIDToken, kGUID, kAllocBucketGeneral);
        mEntity = new ZKEntity(map);
        mEntity->setWorldTransform(placement, false);
        mModel = new ZKGModel(mContainer, &mBehavior->mSkeleton, kControllerBehavior);
        // The skeleton outlives a single make, so the controller of the previous model is deleted
        // first and the list holds just the one for the new model.
        dropControllers();
        mSkeleton.getAnimationControllers().push_back(new ZKGAnimationController(mModel.get()));
        mAnimation = new FakeAnimationComponent();
        mAnimation->skeleton = &mSkeleton;
        mEntity->setProperty(kAnimationComponentToken,
                             ZKURefCountedPtr<IZKAnimationComponent>(mAnimation.get()), kAllocBucketGeneral);
        return ZKURefCountedPtr<ZKHavokBehaviorComponent>(new ZKHavokBehaviorComponent(
            {mBus, mMaps, mBehavior, mProxy, mWorld, nullptr, kControllerBehavior,
             ZKEntityHandle(mEntity.get(), nullptr), false, nullptr}));
    }
    ~ZKHavokBehaviorComponentTest() override { dropControllers(); }
    void dropControllers()
    {
        // The list holds plain pointers, which the fixture owns. Clearing it afterwards keeps a
        // later call, such as the one in the destructor, from deleting them twice.
        for (ZKGAnimationController* controller : mSkeleton.getAnimationControllers())
        {
            delete controller;
        }
        mSkeleton.getAnimationControllers().clear();
    }
    // Counts messages of one type sent to exactly this target. The default of 0 counts broadcasts,
    // so a message aimed at an entity is found only when its GUID is given.
    int sent(unsigned int type, unsigned int target = 0) const
    {
        int count = 0;
        for (RecordingBus::Sent const& s : mBus.mSent)
        {
            count += s.message->getTypeId() == type && s.target == target ? 1 : 0;
        }
        return count;
    }
    // One frame of the walk: update, then generate from the entity's placement.
    ZKUTransform frame(ZKHavokBehaviorComponent& component, float deltaSeconds = 0.1f)
    {
        component.update(deltaSeconds);
        // generate takes the transform as its starting point and changes it in place. Without
        // writing it back to the entity, the next frame would start from the old place.
        ZKUTransform transform = mEntity->getWorldTransform();
        component.generate(deltaSeconds, transform);
        mEntity->setWorldTransform(transform, false);
        return transform;
    }

    RecordingBus mBus;
    ZKPropertyMapFactory mMaps;
    FullComponentTestProxy mProxy;
    FakePhysicsWorld mWorld;
    ZKURefCountedPtr<FullComponentTestBehavior> mBehavior;
    hkaAnimationContainer mContainer;
    ZKURefCountedPtr<ZKGModel> mModel;
    ZKRSkeleton mSkeleton;
    ZKURefCountedPtr<FakeAnimationComponent> mAnimation;
    ZKURefCountedPtr<ZKEntity> mEntity;
};

TEST_F(ZKHavokBehaviorComponentTest, RootMotionScaledByTheEntityGoesThroughTheProxy)
{
    struct Case
    {
        float entityScale;
        float moved;
    };
    // A scale within 0.0055 of 1 leaves the root motion as the animation made it.
    for (Case const c : {Case{1.0f, 0.1f}, Case{2.0f, 0.2f}, Case{1.004f, 0.1f}, Case{0.5f, 0.05f}})
    {
        SCOPED_TRACE(c.entityScale);
        // The proxy and the bus still hold what the previous case left in them.
        mProxy.steps.clear();
        mBus.mSent.clear();
        ZKURefCountedPtr<ZKHavokBehaviorComponent> const component = make(c.entityScale);
        // A frame without time moves nothing, asks nothing of the proxy and announces nothing, so
        // the counts below begin at zero.
        ZKUTransform still = mEntity->getWorldTransform();
        component->generate(0.0f, still);
        EXPECT_EQ(still.getTranslation(), ZKUVector3());
        EXPECT_TRUE(mProxy.steps.empty());
        EXPECT_EQ(sent(ZKUMsg::PostGenerate), 0);

        ZKUTransform const moved = frame(*component);
        EXPECT_NEAR(moved.getTranslation().z, c.moved, 1e-5f);
        ASSERT_EQ(mProxy.steps.size(), 1u);
        EXPECT_NEAR(mProxy.steps[0].desired.z, c.moved, 1e-5f);
        // The velocity is the scaled movement over the frame time: at scale 2 it is 0.2 / 0.1, or
        // 2 m a second.
        EXPECT_NEAR(mProxy.steps[0].velocity.z, c.moved / 0.1f, 1e-4f);
        EXPECT_EQ(mProxy.steps[0].deltaSeconds, 0.1f);
        EXPECT_EQ(sent(ZKUMsg::PostGenerate), 1);
        EXPECT_EQ(component->getRecord().proxySteps, 1u);
    }
}

TEST_F(ZKHavokBehaviorComponentTest, TheProxyDecidesWhereTheEntityEndsUp)
{
    ZKURefCountedPtr<ZKHavokBehaviorComponent> const component = make();
    mProxy.held = {0.0f, 0.0f, -0.04f};
    // The walk asks for 0.1 and the proxy takes 0.04 off.
    EXPECT_NEAR(frame(*component).getTranslation().z, 0.06f, 1e-5f);
    // Without a proxy the entity goes where its animation takes it.
    mProxy.characterProxy = false;
    // The full 0.1 is added to the 0.06 reached before. held is still set, but the proxy is no
    // longer asked, so the number of steps stays at 1.
    EXPECT_NEAR(frame(*component).getTranslation().z, 0.16f, 1e-5f);
    EXPECT_EQ(mProxy.steps.size(), 1u);
    EXPECT_EQ(component->getRecord().generated, 2u);
    // Counts the way really covered, 0.06 + 0.1, and not the 0.2 that the animation asked for.
    EXPECT_NEAR(component->getRecord().travelled, 0.16f, 1e-5f);
}

TEST_F(ZKHavokBehaviorComponentTest, ATiltedModelIsStoodUprightAndANearlyUprightOneLeftAlone)
{
    struct Case
    {
        float degrees;
        bool corrected;
    };
    for (Case const c : {Case{30.0f, true}, Case{-30.0f, true}, Case{0.2f, false}})
    {
        SCOPED_TRACE(c.degrees);
        ZKUTransform tilted;
        // The factor turns degrees into radians; the tilt is about the x axis, so the model leans
        // forwards or backwards.
        tilted.set(c.degrees * 0.0174533f, {1.0f, 0.0f, 0.0f});
        ZKURefCountedPtr<ZKHavokBehaviorComponent> const component = make(1.0f, tilted);
        ZKUTransform const out = frame(*component);
        // The second column of the matrix is the model's up axis in the world. Left alone at 30
        // degrees, its y would be about 0.87 instead of 1.
        ZKUVector3 const up{out(0, 1), out(1, 1), out(2, 1)};
        EXPECT_NEAR(up.y, c.corrected ? 1.0f : std::cos(c.degrees * 0.0174533f), 1e-5f);
    }
}

TEST_F(ZKHavokBehaviorComponentTest, ASnapPlacesAndTurnsTheEntityOnce)
{
    ZKURefCountedPtr<ZKHavokBehaviorComponent> const component = make();
    // The direction points partly upwards, but only its heading counts. Forward comes out with an
    // x of 1, where the tilted direction would give about 0.89.
    component->snapTo({3.0f, 0.0f, 4.0f}, {1.0f, 0.5f, 0.0f});
    ZKUTransform const snapped = frame(*component);
    ZKUVector3 forward;
    snapped.getAxisForward(forward);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    // The walk of the frame goes on from the snapped place along the new heading.
    EXPECT_NEAR(snapped.getTranslation().x, 3.1f, 1e-4f);
    EXPECT_NEAR(snapped.getTranslation().z, 4.0f, 1e-4f);
    // A second 0.1 is added to 3.1. If the snap were applied again, the entity would be back at
    // 3.1.
    EXPECT_NEAR(frame(*component).getTranslation().x, 3.2f, 1e-4f);
}

TEST_F(ZKHavokBehaviorComponentTest, MessagesAtTheEntitySendEventsSetVariablesAndBlockEvents)
{
    ZKURefCountedPtr<ZKHavokBehaviorComponent> const component = make();
    // Name and value travel in a single token, separated by a space.
    component->processMessage(
        ZKUStringTokenMessage(ZKAMsg::SetBehaviorVar, ZKStringToken("PickBestTolerance 3")));
    float tolerance = 0.0f;
    EXPECT_TRUE(component->getVariableValue("PickBestTolerance", tolerance));
    EXPECT_EQ(tolerance, 3.0f);

    component->processMessage(ZKUMessage(ZKAMsg::DisableAllBehaviorEvents));
    component->processMessage(ZKUStringTokenMessage(ZKAMsg::SendBehaviorEvent, ZKStringToken("Idle")));
    // An event sent while events are blocked is dropped, not put off: after the block is lifted
    // and one more is sent, the queue holds one event and not two.
    EXPECT_EQ(component->getQueuedEventCount(), 0);
    component->processMessage(ZKUMessage(ZKAMsg::EnableAllBehaviorEvents));
    component->processMessage(ZKUStringTokenMessage(ZKAMsg::SendBehaviorEvent, ZKStringToken("Idle")));
    EXPECT_EQ(component->getQueuedEventCount(), 1);
    // The queued event reaches the graph when the frame is generated.
    frame(*component);
    EXPECT_TRUE(mBehavior->stillActive());
}

TEST_F(ZKHavokBehaviorComponentTest, ADockingAnimalHeldBackBeyondItsToleranceGoesIdle)
{
    struct Case
    {
        bool docking;
        float ribcage;
        float miss;
        int idles;
    };
    // The tolerance is a quarter of the ribcage's distance from the model origin, at least 0.1.
    for (Case const c : {Case{true, 0.2f, 0.15f, 1}, Case{true, 1.0f, 0.15f, 0}, Case{true, 1.0f, 0.3f, 1},
                         Case{true, 0.2f, 0.05f, 0}, Case{false, 0.2f, 0.5f, 0}})
    {
        SCOPED_TRACE(::testing::Message() << c.ribcage << " " << c.miss);
        mBus.mSent.clear();
        ZKURefCountedPtr<ZKHavokBehaviorComponent> const component =
            make(1.0f, ZKUTransform::identity(), c.ribcage);
        component->setVariableValueBool("DynamicDockingInProgress", c.docking);
        // The first frame poses the model; the second is held back.
        frame(*component);
        // Sideways to the walk, so the miss has just the size given.
        mProxy.held = {c.miss, 0.0f, 0.0f};
        frame(*component);
        // The next case needs a first frame that is not held back.
        mProxy.held = {};
        // The event is aimed at the entity by its GUID, not broadcast.
        EXPECT_EQ(sent(ZKAMsg::SendBehaviorEvent, kGUID), c.idles);
    }
}

// A post at (1, 0, 0) carrying a frame tree "Trunk" with a frame 1 m up.
class FullComponentTestPost
{
public:
    // Each object is released as soon as the next one holds it: the shape by the body, the body by
    // the world, the frames by their parent or the body. Releasing the world in the destructor
    // then frees them all.
    FullComponentTestPost()
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(0.25f);
        info.m_position = {1.0f, 0.0f, 0.0f, 0.0f};
        info.m_motionType = hkpMotion::MOTION_FIXED;
        auto* const post = new hkpRigidBody(info);
        info.m_shape->removeReference();
        world->addEntity(post);
        auto* const trunk = new hkSimpleLocalFrame();
        trunk->setName("Trunk");
        auto* const top = new hkSimpleLocalFrame();
        top->setName("Top");
        hkTransform up;
        // Measured from the trunk, so Top stands at (1, 1, 0) in the world.
        up.setTranslation({0.0f, 1.0f, 0.0f, 0.0f});
        top->setTransform(up);
        trunk->addChildFrame(top);
        top->removeReference();
        post->setLocalFrame(trunk);
        trunk->removeReference();
        post->removeReference();
    }
    ~FullComponentTestPost() { world->removeReference(); }
    // A copy would release the same world a second time.
    FullComponentTestPost(FullComponentTestPost const&) = delete;
    FullComponentTestPost& operator=(FullComponentTestPost const&) = delete;

    // Created before the constructor's body runs, which already adds the post to it.
    hkpWorld* world = new hkpWorld(hkpWorldCinfo());
};

TEST_F(ZKHavokBehaviorComponentTest, AClimbIsPlannedOverTheNearestFrameAndItsArrivalPassesBlockedEvents)
{
    FullComponentTestPost const post;
    // The fake keeps a plain pointer; post is declared before the component and so outlives it.
    mWorld.world = post.world;
    // Held by the test until the end, and by the graph.
    ZKGraphNodeClasses::registerClasses();
    // The node goes into the graph through make, and the test keeps a pointer to read back what
    // the component writes into it.
    auto* const climbing = new ZKClimbSurfaceModifier();
    ZKURefCountedPtr<ZKHavokBehaviorComponent> component = make(1.0f, ZKUTransform::identity(), 0.2f, {climbing});
    ZKUVector3 waypoint{7.0f, 7.0f, 7.0f};
    // Nothing is planned before a reset finds a frame.
    EXPECT_FALSE(component->generatePathForClimbing({}, {1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(component->getNextWaypointForClimbing({}, waypoint));
    // The post is 1 m from the entity, so a reach of 0.5 misses it and 5 finds it. A name that no
    // frame has, or an empty one, fails however far the reach.
    EXPECT_FALSE(component->resetPlannerForClimbing("Trunk", 0.5f)) << "out of reach";
    EXPECT_FALSE(component->resetPlannerForClimbing("Branch", 5.0f));
    EXPECT_FALSE(component->resetPlannerForClimbing("", 5.0f));
    // Starts at a value the graph does not hold, so the 0 below must have been read. It shows that
    // the failed resets left the climb origin alone.
    float origin = -1.0f;
    component->getVariableValue("ClimbOriginX", origin);
    EXPECT_EQ(origin, 0.0f);

    ASSERT_TRUE(component->resetPlannerForClimbing("Trunk", 5.0f));
    component->getVariableValue("ClimbOriginX", origin);
    // The x of the post that carries the frame.
    EXPECT_EQ(origin, 1.0f);
    ZKUVector3 const target{1.5f, 1.2f, 0.0f};
    ASSERT_TRUE(component->generatePathForClimbing({1.0f, 0.6f, 0.5f}, target));
    // The graph's climb-surface node gets the origin, the target and the plan (relative to the origin).
    EXPECT_EQ(climbing->m_climbOrigin.x, 1.0f);
    EXPECT_EQ(climbing->m_climbTarget.y, 1.2f);
    ASSERT_TRUE(climbing->m_validPlan);
    EXPECT_EQ(climbing->m_wayPoints3D.back().x, target.x);
    // Blocked ahead of the climb, so that the event of the arrival has to get past the block.
    component->setEventsBlocked(true);
    // The animal faces each frame on the trunk from half a metre in front, then stands on the target.
    ZKUVector3 position{1.0f, 0.6f, 0.5f};
    bool arrived = false;
    // The limit makes a climb that never arrives fail at the assertion below instead of looping
    // for ever.
    for (int step = 0; step < 8 && !arrived; ++step)
    {
        arrived = component->getNextWaypointForClimbing(position, waypoint);
        // Moves the animal to where it would stand for the waypoint just given, so the next call
        // can find that one reached and go on to the following one.
        position = waypoint == target ? target : waypoint + ZKUVector3(0.0f, 0.0f, 0.5f);
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(waypoint, target);
    float tolerance = -1.0f;
    component->getVariableValue("PickBestTolerance", tolerance);
    EXPECT_EQ(tolerance, 0.0f);
    EXPECT_TRUE(component->areEventsBlocked()) << "the block stands for everything else";
    // The arrival queued its event in spite of the block, and the frame below lets the graph act
    // on it.
    EXPECT_EQ(component->getQueuedEventCount(), 1);
    frame(*component);
    EXPECT_TRUE(mBehavior->stillActive());
    // Component and behaviour go first, so the test's reference to the node is the last one.
    component = nullptr;
    mBehavior = nullptr;
    climbing->removeReference();
}

TEST_F(ZKHavokBehaviorComponentTest, WithoutDockingNodeOrSamplersTheQuestionsAnswerNothing)
{
    ZKURefCountedPtr<ZKHavokBehaviorComponent> const component = make();
    EXPECT_FALSE(component->generateDockingPath({}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f},
                                                {0.0f, 0.0f, 1.0f}, 1.0f, 1.0f));
    EXPECT_EQ(component->getNumControlPoints(), 0);
    EXPECT_FALSE(component->isUsingInterpolate());
    // An unlikely value, to show that calls without an answer leave the output argument untouched.
    ZKUVector3 point{5.0f, 5.0f, 5.0f};
    component->getControlPoint(0, point);
    EXPECT_EQ(point, (ZKUVector3{5.0f, 5.0f, 5.0f}));
    EXPECT_FALSE(component->accessSample("Jump", point, {0.0f, 0.0f, 1.0f}, {}));
    // A null sample name is answered with false like an unknown one.
    EXPECT_FALSE(component->accessSample(nullptr, point, {0.0f, 0.0f, 1.0f}, {}));
    EXPECT_EQ(point, (ZKUVector3{5.0f, 5.0f, 5.0f}));
    float radius = 1.0f;
    EXPECT_FALSE(component->getTurnRadiusFromCurrentModifier(radius));
    EXPECT_FALSE(component->anyActiveLocomotionModifiers());
    EXPECT_EQ(component->getRagdollTransform().getTranslation(), ZKUVector3());
}

TEST_F(ZKHavokBehaviorComponentTest, TheGraphsEngineNodesGetTheClimbAndTheDockingAndAlignTheModelThemselves)
{
    FullComponentTestPost const post;
    mWorld.world = post.world;
    // Held by the test until the end, and by the graph.
    auto* const first = new FullComponentTestNode();
    auto* const second = new FullComponentTestNode();
    ZKUTransform tilted;
    tilted.set(30.0f * 0.0174533f, {1.0f, 0.0f, 0.0f});
    ZKURefCountedPtr<ZKHavokBehaviorComponent> component = make(1.0f, tilted, 0.2f, {first, second});
    // A node that aligns the model to the ground keeps the component from standing it upright.
    ZKUTransform const out = frame(*component);
    // The tilt of 30 degrees is still there, an up.y of about 0.87; without such a node the same
    // tilt is corrected to 1.
    EXPECT_NEAR(out(1, 1), std::cos(30.0f * 0.0174533f), 1e-4f);

    // Docking follows the one active docking node; two at once are none.
    EXPECT_FALSE(component->generateDockingPath({}, {0.0f, 0.0f, 1.0f}, {}, {}, 1.0f, 2.0f));
    // The call before this one failed because neither node was docking yet.
    first->docking = true;
    ASSERT_TRUE(component->generateDockingPath({4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 1.0f},
                                               {0.0f, 0.0f, 1.0f}, 1.0f, 2.0f));
    EXPECT_EQ(first->curveFrom.x, 4.0f);
    EXPECT_EQ(first->curveExit.x, 5.0f);
    // The last two arguments change places on the way: generateDockingPath takes the bias before
    // the scale, generateCurve the scale before the bias. The values 1 and 2 differ so that a
    // mix-up would show.
    EXPECT_EQ(first->curveScale, 2.0f);
    EXPECT_EQ(first->curveBias, 1.0f);
    EXPECT_EQ(component->getNumControlPoints(), 3);
    EXPECT_TRUE(component->isUsingInterpolate());
    ZKUVector3 point;
    // Index 1 is the one point that the test node answers.
    component->getControlPoint(1, point);
    EXPECT_EQ(point, (ZKUVector3{1.0f, 2.0f, 3.0f}));
    second->docking = true;
    // With both nodes docking there is no single one to ask, so the count falls from 3 back to 0,
    // as if none were docking.
    EXPECT_EQ(component->getNumControlPoints(), 0);
    component = nullptr;
    mBehavior = nullptr;
    first->removeReference();
    second->removeReference();
}
