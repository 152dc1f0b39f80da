/*
 * Drives a two-body ragdoll from a behaviour graph and checks the helpers that put the driver
 * there. The fixture builds a skeleton, a world and a jointed ragdoll, then hands them to the
 * graph through a test character and a context. Where a test runs the graph, it installs a driver,
 * activates the graph, then repeats update and generate, and deactivates it at the end. Results
 * are read from outside the graph: body positions and speeds, the joint's motor, and the
 * controller flag that the driver helper clears.
 */
#include "BehaviourTestClip.h"

#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbCustomNodeUtils.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbPoweredRagdollControlsModifier.h"
#include "behaviour/hkbPoweredRagdollModifier.h"
#include "behaviour/hkbRagdollController.h"
#include "behaviour/hkbRagdollDriverModifier.h"
#include "behaviour/hkbRagdollDriverModifierUtils.h"
#include "behaviour/hkbRagdollUtils.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpPositionConstraintMotor.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"

#include <gtest/gtest.h>

namespace
{
// Borrows the ragdoll without taking a reference, so the fixture must keep it alive. The flag
// starts true, so a false read later proves that setControllerEnabled was called.
class BehaviourTestRagdollController : public hkbRagdollController
{
public:
    hkaRagdollInstance* getRagdoll() const override { return m_ragdoll; }
    void setControllerEnabled(bool enabled) override { m_enabled = enabled; }
    hkaRagdollInstance* m_ragdoll = nullptr;
    bool m_enabled = true;
};

// Answers each query from its own public members, so the fixture can fill them in directly. The
// two nearby searches leave the caller's vector as it was, so nothing is ever found around this
// character.
class BehaviourTestRagdollCharacter : public hkbCharacter
{
public:
    hkbCharacterSetup const* getSetup() const override { return &m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return m_pose; }
    // This queue is separate from the fixture's own queue, which is the one the tests pass to
    // update.
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    hkbRagdollController* getRagdollController() override { return &m_controller; }
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool, bool) override {}
    void getNearbyCharacters(hkReal, std::vector<hkbCharacter*>&) override {}

    hkbCharacterSetup m_setup;
    hkQsTransform m_worldFromModel;
    // One entry for each of the skeleton's two bones; it has to grow if the fixture gets more.
    hkQsTransform m_pose[2];
    hkbEventQueue m_queue;
    BehaviourTestRagdollController m_controller;
};

// Two key-framed balls on a chain of two bones (the second 0.5 m up y), jointed, in a world
// without gravity; the graph plays a two-bone clip.
class BehaviourRagdollTest : public ::testing::Test
{
protected:
    BehaviourRagdollTest()
    {
        // The skeleton points at the fixture's arrays. They are declared before it and so are
        // destroyed after it.
        skeleton.m_bones = pointers;
        skeleton.m_parentIndices = parents;
        skeleton.m_referencePose = reference;
        skeleton.m_numBones = skeleton.m_numParentIndices = skeleton.m_numReferencePose = 2;
        reference[1].m_translation.y = 0.5f;
        hkpWorldCinfo info;
        info.m_gravity = {0, 0, 0, 0};
        world = new hkpWorld(info);
        std::vector<hkpRigidBody*> bodies;
        for (int i = 0; i < 2; ++i)
        {
            hkpRigidBodyCinfo body;
            body.m_shape = new hkpSphereShape(0.1f);
            // Body i stands where bone i is in the reference pose: (0, 0, 0) and (0, 0.5, 0).
            body.m_position = {0, 0.5f * static_cast<float>(i), 0, 0};
            body.m_motionType = hkpMotion::MOTION_KEYFRAMED;
            bodies.push_back(new hkpRigidBody(body));
            // The body keeps its own reference to the shape, so the one from new is given up here.
            body.m_shape->removeReference();
        }
        auto* data = new hkpRagdollConstraintData;
        // Starts above zero so that the friction test can see it fall to 0.
        data->setMaxFrictionTorque(3.0f);
        // The pivot is the centre of the second body. The two axes are y, along the chain, and x,
        // at a right angle to it.
        data->setInWorldSpace(bodies[0]->getTransform(), bodies[1]->getTransform(), {0, 0.5f, 0, 0}, {0, 1, 0, 0},
                              {1, 0, 0, 0});
        auto* joint = new hkpConstraintInstance(bodies[0], bodies[1], data);
        data->removeReference();
        // The joint is the only one in the list, so the tests find it again as
        // getConstraintArray()[0].
        ragdoll = new hkaRagdollInstance(bodies, {joint}, &skeleton);
        joint->removeReference();
        for (hkpRigidBody* b : bodies)
            b->removeReference();
        character.m_controller.m_ragdoll = ragdoll;
        // One skeleton serves as both animation and ragdoll skeleton, so a bone index means the
        // same bone in both.
        character.m_setup.m_animationSkeleton = &skeleton;
        character.m_setup.m_ragdollSkeleton = &skeleton;
        context.m_character = &character;
        context.m_world = world;
        // The clip helper sets this to 1 for its single bone. The clip still has one track, bound
        // to bone 0, so nothing in it moves bone 1.
        clip.binding.m_numberOfSkeletonBones = 2;
        graph.setRootGenerator(clip.generator);
    }
    ~BehaviourRagdollTest() override
    {
        // Clearing the root makes the graph let go of its nodes while the ragdoll and the world
        // still exist.
        graph.setRootGenerator(nullptr);
        ragdoll->removeReference();
        world->removeReference();
    }

    hkaBone bones[2];
    hkaBone* pointers[2] = {&bones[0], &bones[1]};
    hkInt16 parents[2] = {-1, 0};
    hkQsTransform reference[2];
    hkaSkeleton skeleton;
    hkpWorld* world;
    hkaRagdollInstance* ragdoll;
    BehaviourTestRagdollCharacter character;
    BehaviourTestClip clip{1.0f, 0.0f};
    hkbBehaviorGraph graph;
    hkbContext context;
    hkbEventQueue queue;
};
} // namespace

TEST_F(BehaviourRagdollTest, DriverPutsTheRagdollInTheWorldAndKeyFramesItToTheGraphsPose)
{
    // Without controls in the graph and with the last argument false, no driver is added, and the
    // root stays the bare clip.
    EXPECT_FALSE(hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(&character, &graph, 19, false));
    EXPECT_EQ(graph.getRootGenerator(), clip.generator);
    // A last argument of true adds the driver even without controls. It wraps the old root in a
    // modifier generator, which becomes the new root.
    ASSERT_TRUE(hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(&character, &graph, 19, true));
    EXPECT_FALSE(character.m_controller.m_enabled);
    // A graph that already has a driver is refused, even when the last argument is true.
    EXPECT_FALSE(hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(&character, &graph, 19, true));
    // Neither cast is checked; both rely on the wrapper that the successful call above has just
    // installed.
    auto* wrapper = static_cast<hkbModifierGenerator*>(graph.getRootGenerator());
    auto* driver = static_cast<hkbRagdollDriverModifier*>(wrapper->getModifier());
    EXPECT_EQ(driver->getName(), "ragdollDriverModifier");
    EXPECT_FLOAT_EQ(driver->getPoweredRagdollModifier()->m_controlData.m_maxForce, 100.0f);
    EXPECT_EQ(driver->getPoweredRagdollModifier()->m_floorRaycastLayer, 19);

    graph.activate(context);
    EXPECT_EQ(ragdoll->getWorld(), world);
    hkbGeneratorOutput output(2);
    // Within a frame, update advances the clip, generate drives the bodies towards the pose, and
    // the world step moves them. Ten frames bring the clip to about 0.333 s, well inside its 1 s.
    // The tolerance of 0.02 is smaller than the 0.033 m covered in one frame, so a root body
    // lagging by a whole frame would fail.
    for (int frame = 0; frame < 10; ++frame)
    {
        graph.update(context, 1.0f / 30.0f, queue);
        graph.generate(context, output);
        world->stepDeltaTime(1.0f / 30.0f);
    }
    // The clip moves bone 0 along x at 1 m/s; the key-framed root body follows.
    EXPECT_NEAR(ragdoll->getRigidBodyOfBone(0)->getPosition().x, clip.generator->getLocalTime(), 0.02f);
    // The root alone moves at about 1 m/s, which is enough to pass 0.5. A null ragdoll counts as
    // having no speed.
    EXPECT_GT(hkbCustomNodeUtils::getRagdollRigidBodySpeedSum(ragdoll), 0.5f);
    EXPECT_FLOAT_EQ(hkbCustomNodeUtils::getRagdollRigidBodySpeedSum(nullptr), 0.0f);
    graph.deactivate(context);
    EXPECT_EQ(ragdoll->getWorld(), nullptr);
}

TEST_F(BehaviourRagdollTest, RagdollUtilsFilterTheBonesAndClearFriction)
{
    // The root body gets the first layer and the other body the second. Both must share one system
    // group, and it must not be 0.
    hkbRagdollUtils::initCollisionFilterInfo(ragdoll, 19, 20);
    hkUint32 const root = ragdoll->getRigidBodyOfBone(0)->getCollisionFilterInfo();
    hkUint32 const child = ragdoll->getRigidBodyOfBone(1)->getCollisionFilterInfo();
    EXPECT_EQ(hkpGroupFilter::getLayerFromFilterInfo(root), 19);
    EXPECT_EQ(hkpGroupFilter::getLayerFromFilterInfo(child), 20);
    EXPECT_NE(hkpGroupFilter::getSystemGroupFromFilterInfo(root), 0);
    EXPECT_EQ(hkpGroupFilter::getSystemGroupFromFilterInfo(root), hkpGroupFilter::getSystemGroupFromFilterInfo(child));

    hkbRagdollUtils::turnOffRagdollConstraintFriction(ragdoll);
    auto* joint = static_cast<hkpRagdollConstraintData*>(ragdoll->getConstraintArray()[0]->getData());
    EXPECT_FLOAT_EQ(joint->getMaxFrictionTorque(), 0.0f);
    // Nothing is asserted here: the call only has to return when given null.
    hkbRagdollUtils::turnOffRagdollConstraintFriction(nullptr);
}

TEST_F(BehaviourRagdollTest, ControlsModifiersGetTheGraphADriverAndHandItTheirControlData)
{
    auto* controls = new hkbPoweredRagdollControlsModifier();
    // Chosen to differ from the driver's 100, so the motor's force shows whose control data
    // reached it.
    controls->m_controlData.m_maxForce = 7.0f;
    controls->m_controlData.m_tau = 0.4f;
    auto* wrapper = new hkbModifierGenerator(clip.generator, controls);
    controls->removeReference();
    graph.setRootGenerator(wrapper);
    wrapper->removeReference();
    // The control data becomes visible only through a motor, so the joint is given one. The
    // joint's reference keeps the pointer usable after the release below.
    auto* motor = new hkpPositionConstraintMotor();
    auto* joint = static_cast<hkpRagdollConstraintData*>(ragdoll->getConstraintArray()[0]->getData());
    joint->setConeMotor(motor);
    motor->removeReference();

    // Controls without a driver are enough; once the driver is there nothing more is added.
    ASSERT_TRUE(hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(&character, &graph, 19, false));
    EXPECT_FALSE(character.m_controller.m_enabled);
    EXPECT_TRUE(hkbRagdollDriverModifierUtils::hasRagdollDriver(graph));
    EXPECT_FALSE(hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(&character, &graph, 19, false));

    graph.activate(context);
    hkbGeneratorOutput output(2);
    graph.update(context, 1.0f / 30.0f, queue);
    graph.generate(context, output);
    // The controls below win over the driver's own maximum force of 100.
    EXPECT_FLOAT_EQ(motor->m_maxForce, 7.0f);
    // The minimum force is the maximum with its sign turned: 7 gives -7.
    EXPECT_FLOAT_EQ(motor->m_minForce, -7.0f);
    EXPECT_FLOAT_EQ(motor->m_tau, 0.4f);
    // With the controls disabled, the next frame falls back to the driver's own data, so the
    // maximum returns to 100.
    controls->m_enable = false;
    graph.update(context, 1.0f / 30.0f, queue);
    graph.generate(context, output);
    EXPECT_FLOAT_EQ(motor->m_maxForce, 100.0f);
    graph.deactivate(context);
}
