/*
 * Takes a three-bone ragdoll through setting and reading poses, key-framed and motor-driven
 * control, cloning, replacing a constraint, and entering and leaving a world. The base fixture
 * builds the bodies, constraints and ragdoll; a derived one does the same with dynamic bodies. The
 * controllers take poses local to the parent bone, while the ragdoll's own pose calls work in
 * model space, so the tests compose the expected values with setMul. After driving a pose they
 * step the world before they read the bodies back.
 */
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "animphys/hkaRagdollPoweredConstraintController.h"
#include "animphys/hkaRagdollRigidBodyController.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpPositionConstraintMotor.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Turns about z only, in radians, so the angles of chained bones simply add up. With no turn given
// the rotation is the identity.
hkQsTransform ragdollTestQs(float x, float y, float z, float turnAboutZ = 0)
{
    hkQsTransform t;
    t.m_translation = {x, y, z, 0};
    t.m_rotation.setAxisAngle({0, 0, 1, 0}, turnAboutZ);
    return t;
}

// Three balls on a chain of three bones, half a metre apart up y, joined by ragdoll constraints,
// in a world without gravity.
class RagdollTest : public ::testing::Test
{
protected:
    // The motion type is a parameter so that a derived fixture can build the same chain with other
    // bodies. The skeleton is filled in before the ragdoll that points at it, and each body exists
    // before the constraint that joins it to the one below.
    explicit RagdollTest(hkpMotion::MotionType motion = hkpMotion::MOTION_KEYFRAMED)
    {
        skeleton.m_bones = pointers;
        skeleton.m_parentIndices = parents;
        skeleton.m_referencePose = reference;
        skeleton.m_numBones = skeleton.m_numParentIndices = skeleton.m_numReferencePose = 3;
        hkpWorldCinfo info;
        info.m_gravity = {0, 0, 0, 0};
        world = new hkpWorld(info);
        std::vector<hkpRigidBody*> bodies;
        std::vector<hkpConstraintInstance*> constraints;
        for (int i = 0; i < 3; ++i)
        {
            hkpRigidBodyCinfo body;
            body.m_shape = new hkpSphereShape(0.1f);
            body.m_position = {0, 0.5f * static_cast<float>(i), 0, 0};
            body.m_motionType = motion;
            bodies.push_back(new hkpRigidBody(body));
            // The body holds the shape by now, so the creator's reference can go.
            body.m_shape->removeReference();
            // The root has no parent to be joined to: three bodies give two constraints, and
            // constraint i - 1 joins bodies i - 1 and i.
            if (i == 0)
                continue;
            auto* data = new hkpRagdollConstraintData;
            // The pivot is the upper body's centre, with one axis along the chain (y) and one
            // across it (x), all in world space.
            data->setInWorldSpace(bodies[i - 1]->getTransform(), bodies[i]->getTransform(), body.m_position,
                                  {0, 1, 0, 0}, {1, 0, 0, 0});
            constraints.push_back(new hkpConstraintInstance(bodies[i - 1], bodies[i], data));
            data->removeReference();
        }
        ragdoll = new hkaRagdollInstance(bodies, constraints, &skeleton);
        // The ragdoll has its own references to the constraints and bodies, so the fixture drops
        // the creator's and the ragdoll keeps them alive from here on.
        for (hkpConstraintInstance* c : constraints)
            c->removeReference();
        for (hkpRigidBody* b : bodies)
            b->removeReference();
    }
    ~RagdollTest() override
    {
        // The ragdoll goes first, while the world that may still hold its bodies exists.
        ragdoll->removeReference();
        world->removeReference();
    }

    hkaBone bones[3];
    hkaBone* pointers[3] = {&bones[0], &bones[1], &bones[2]};
    hkInt16 parents[3] = {-1, 0, 1};
    // Each entry is relative to its parent, so the bones stand at y = 0, 0.5 and 1 in model space,
    // where the constructor puts the bodies.
    hkQsTransform reference[3] = {ragdollTestQs(0, 0, 0), ragdollTestQs(0, 0.5f, 0),
                                  ragdollTestQs(0, 0.5f, 0)};
    hkaSkeleton skeleton;
    // The fixture owns one reference to the world and one to the ragdoll, and gives both up in its
    // destructor.
    hkpWorld* world;
    hkaRagdollInstance* ragdoll;
};
} // namespace

TEST_F(RagdollTest, APoseSetIsThePoseReadBack)
{
    // A placement that both shifts and turns, so that a wrong multiplication order or a missing
    // inverse would show. The ragdoll is in no world here, so no simulation moves the bodies
    // between setting and reading.
    hkQsTransform const worldFromModel = ragdollTestQs(3, 0, -2, 0.5f);
    hkQsTransform const pose[3] = {ragdollTestQs(0, 1, 0), ragdollTestQs(0.3f, 1.4f, 0, 0.8f),
                                   ragdollTestQs(0.7f, 1.6f, 0.1f, 1.2f)};
    ragdoll->setPoseModelSpace(pose, worldFromModel);
    hkQsTransform back[3];
    ragdoll->getPoseModelSpace(back, worldFromModel);
    for (int bone = 0; bone < 3; ++bone)
        EXPECT_TRUE(back[bone].isApproximatelyEqual(pose[bone], 0.001f)) << bone;
    hkQsTransform worldFromBone;
    ragdoll->getWorldFromBoneTransform(1, worldFromBone);
    hkQsTransform expected;
    expected.setMul(worldFromModel, pose[1]);
    EXPECT_TRUE(worldFromBone.isApproximatelyEqual(expected, 0.001f));
}

TEST_F(RagdollTest, HardKeyFramesReachThePoseInOneStep)
{
    ASSERT_TRUE(ragdoll->addToWorld(world, true));
    // A ragdoll already in a world is refused.
    EXPECT_FALSE(ragdoll->addToWorld(world, true));
    hkaRagdollRigidBodyController controller(ragdoll);
    // The chain bent half a radian at its middle bone and the whole moved one metre along x.
    hkQsTransform const local[3] = {ragdollTestQs(1, 0, 0), ragdollTestQs(0, 0.5f, 0, 0.5f),
                                    ragdollTestQs(0, 0.5f, 0)};
    // The drive and the world step must use the same time for the bodies to arrive in one step:
    // covering 1 m in 1/30 s takes 30 m/s.
    controller.driveToPose(1.0f / 30.0f, local, hkQsTransform(), nullptr);
    world->stepDeltaTime(1.0f / 30.0f);
    hkQsTransform model[3];
    ragdoll->getPoseModelSpace(model, hkQsTransform());
    EXPECT_TRUE(model[0].isApproximatelyEqual(ragdollTestQs(1, 0, 0), 0.001f));
    EXPECT_TRUE(model[1].isApproximatelyEqual(ragdollTestQs(1, 0.5f, 0, 0.5f), 0.001f));
    hkQsTransform expected;
    // The tip has no turn of its own but hangs on the bent bone. Its offset (0, 0.5) turned by 0.5
    // radian is about (-0.24, 0.44), which puts it near (0.76, 0.94).
    expected.setMul(ragdollTestQs(1, 0.5f, 0, 0.5f), ragdollTestQs(0, 0.5f, 0));
    EXPECT_TRUE(model[2].isApproximatelyEqual(expected, 0.001f));
    EXPECT_TRUE(ragdoll->removeFromWorld());
    EXPECT_FALSE(ragdoll->removeFromWorld());
    EXPECT_EQ(ragdoll->getRigidBodyOfBone(0)->getWorld(), nullptr);
}

TEST_F(RagdollTest, AClonesSharesTheSkeletonAndOwnsItsBodies)
{
    // This kind of clone makes new bodies and constraint instances but shares the constraint data
    // and the skeleton.
    hkaRagdollInstance* copy = ragdoll->clone(hkaRagdollInstance::CLONE_INSTANCES_ONLY);
    EXPECT_EQ(copy->getSkeleton(), ragdoll->getSkeleton());
    ASSERT_EQ(copy->getNumBones(), 3);
    ASSERT_EQ(copy->getConstraintArray().size(), 2u);
    for (int bone = 0; bone < 3; ++bone)
    {
        EXPECT_NE(copy->getRigidBodyOfBone(bone), ragdoll->getRigidBodyOfBone(bone));
        EXPECT_EQ(copy->getBoneIndexOfRigidBody(copy->getRigidBodyOfBone(bone)), bone);
        // A body of the original is unknown to the copy, and the lookup answers -1.
        EXPECT_EQ(copy->getBoneIndexOfRigidBody(ragdoll->getRigidBodyOfBone(bone)), -1);
    }
    hkpConstraintInstance const* constraint = copy->getConstraintArray()[1];
    // The cloned constraint must join the copy's own bodies; one still tied to the original's
    // would link the two ragdolls.
    EXPECT_EQ(constraint->getRigidBodyA(), copy->getRigidBodyOfBone(1));
    EXPECT_EQ(constraint->getRigidBodyB(), copy->getRigidBodyOfBone(2));
    EXPECT_EQ(constraint->getData(), ragdoll->getConstraintArray()[1]->getData());
    // Both can be in one world at once, and the copy outlives the original's bodies moving.
    EXPECT_TRUE(ragdoll->addToWorld(world, true));
    EXPECT_TRUE(copy->addToWorld(world, true));
    ragdoll->setPoseModelSpace(reference, ragdollTestQs(5, 0, 0));
    EXPECT_NEAR(copy->getRigidBodyOfBone(0)->getPosition().x, 0.0f, 1e-6f);
    // The clone came with a reference for the caller, which is returned here.
    copy->removeReference();
}

namespace
{
// The same chain made of dynamic bodies, which motors and constraints can push, where key-framed
// ones just follow the velocity they are given.
class DynamicRagdollTest : public RagdollTest
{
protected:
    DynamicRagdollTest() : RagdollTest(hkpMotion::MOTION_DYNAMIC) {}
};
} // namespace

TEST_F(DynamicRagdollTest, SoftKeyFramesPullDynamicBodiesTowardsThePose)
{
    ragdoll->addToWorld(world, true);
    hkaRagdollRigidBodyController controller(ragdoll);
    // A gain well below 1 closes the gap gradually, so the test asks for the first 5 cm after
    // three steps and for arrival within 5 cm of the target after one second.
    controller.m_controlDataPalette[0].m_positionGain = 0.3f;
    hkQsTransform const local[3] = {ragdollTestQs(0.5f, 0, 0), reference[1], reference[2]};
    for (int step = 0; step < 30; ++step)
    {
        // Driven anew before every step, since the pull depends on where the bodies stand by then.
        controller.driveToPose(1.0f / 30.0f, local, hkQsTransform(), nullptr);
        world->stepDeltaTime(1.0f / 30.0f);
        if (step == 2)
        {
            EXPECT_GT(ragdoll->getRigidBodyOfBone(0)->getPosition().x, 0.05f)
                << "under way after three steps";
        }
    }
    EXPECT_NEAR(ragdoll->getRigidBodyOfBone(0)->getPosition().x, 0.5f, 0.05f);
    ragdoll->removeFromWorld();
}

TEST_F(DynamicRagdollTest, PoweredJointsTurnTheBonesToThePose)
{
    // The fixed root gives the motors something to turn against; a free one would be turned the
    // other way by the reaction.
    ragdoll->getRigidBodyOfBone(0)->setMotionType(hkpMotion::MOTION_FIXED);
    auto* motor = new hkpPositionConstraintMotor;
    motor->m_maxForce = 100.0f;
    for (hkpConstraintInstance* constraint : ragdoll->getConstraintArray())
    {
        // The cast relies on the fixture giving each constraint ragdoll data.
        auto* data = static_cast<hkpRagdollConstraintData*>(constraint->getData());
        data->setTwistMotor(motor);
        data->setConeMotor(motor);
        data->setPlaneMotor(motor);
        data->setMotorsActive(true);
    }
    // The constraint data keep the shared motor alive after this.
    motor->removeReference();
    ragdoll->addToWorld(world, true);
    // The middle bone turns 0.4 about z from the root; the tip keeps its place on the middle bone.
    hkQsTransform const local[3] = {reference[0], ragdollTestQs(0, 0.5f, 0, 0.4f), reference[2]};
    // The targets are set once, outside the loop: the motors go on pulling towards them during the
    // 90 steps (3 s).
    hkaRagdollPoweredConstraintController::driveToPose(ragdoll, local);
    for (int step = 0; step < 90; ++step)
        world->stepDeltaTime(1.0f / 30.0f);
    auto turnAboutZ = [&](int bone)
    {
        hkVector4 const q = ragdoll->getRigidBodyOfBone(bone)->getRotation().m_vec;
        // A turn by a about z is the quaternion (0, 0, sin(a/2), cos(a/2)), so twice the
        // arctangent of z over w gives the angle back.
        return 2.0f * std::atan2(q.z, q.w);
    };
    EXPECT_NEAR(turnAboutZ(1), 0.4f, 0.05f);
    // The tip is not turned relative to the middle bone, so in the world it shows the same 0.4.
    EXPECT_NEAR(turnAboutZ(2), 0.4f, 0.05f);
    ragdoll->removeFromWorld();
}

TEST_F(RagdollTest, AReplacedConstraintTakesTheOldOnesPlaceInTheWorldAndTheOldOneIsLetGo)
{
    ASSERT_TRUE(ragdoll->addToWorld(world, true));
    hkpConstraintInstance* old = ragdoll->getConstraintArray()[1];
    // Keeps the old constraint alive after the ragdoll and the world drop it, so its state can
    // still be read.
    old->addReference();
    auto* replacement = new hkpConstraintInstance(old->getEntityA(), old->getEntityB(), old->getData());
    // Two constraints leave only 0 and 1 as valid indices. A refused call takes no reference, or
    // the count of 3 below would be higher.
    EXPECT_FALSE(ragdoll->replaceConstraint(2, replacement));
    EXPECT_FALSE(ragdoll->replaceConstraint(-1, replacement));
    ASSERT_TRUE(ragdoll->replaceConstraint(1, replacement));
    EXPECT_EQ(ragdoll->getConstraintArray()[1], replacement);
    EXPECT_EQ(replacement->getWorld(), world);
    EXPECT_EQ(old->getWorld(), nullptr);
    // Just the test's own reference is left.
    EXPECT_EQ(old->getReferenceCount(), 1);
    EXPECT_EQ(replacement->getReferenceCount(), 3) << "the caller's, the ragdoll's and the world's";
    old->removeReference();
    replacement->removeReference();
}
