/*
 * Builds small worlds, steps them by kStep and checks how joints, joint motors, key framing,
 * per-step actions and physics systems move bodies and keep references. The tests make their balls
 * with makeBall and compare positions, angles and counts with values worked out by hand. Objects
 * are reference counted: the creator drops its hold with removeReference, while a world or system
 * keeps one of its own. A count read after a removal therefore shows whether the world has let go.
 */
#include "SceneFileTestSupport.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpKeyFrameUtility.h"
#include "physkit/hkpLimitedHingeConstraintData.h"
#include "physkit/hkpMalleableConstraintData.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpPointToPointConstraintData.h"
#include "physkit/hkpPositionConstraintMotor.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpUnaryAction.h"
#include "physkit/hkpWorld.h"
#include "platform/physkit/PhysicsTestSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// Builds a ball of radius 0.2 that is in no world yet. The caller owns the creation hold and must
// release it; the shape's own creation hold is dropped here once the body has been built from it.
hkpRigidBody* makeBall(hkVector4 position, hkpMotion::MotionType motion = hkpMotion::MOTION_DYNAMIC)
{
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(0.2f);
    info.m_position = position;
    info.m_motionType = motion;
    auto* body = new hkpRigidBody(info);
    info.m_shape->removeReference();
    return body;
}

hkReal distance(hkVector4 const& a, hkVector4 const& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}


// Holds its body up against gravity.
struct AntiGravity : hkpUnaryAction
{
    using hkpUnaryAction::hkpUnaryAction;
    // Mass times the negated gravity cancels the pull, so a body at rest should stay where it is.
    // Gravity is read through getWorld, so the action must be in a world when it runs. The applied
    // counter lets a test compare calls with steps.
    void applyAction(hkStepInfo const& stepInfo) override
    {
        auto* body = static_cast<hkpRigidBody*>(getEntity());
        hkVector4 const g = getWorld()->getGravity();
        body->applyForce(stepInfo.m_deltaTime, {-g.x * body->getMass(), -g.y * body->getMass(), -g.z * body->getMass(), 0.0f});
        ++applied;
    }
    int applied = 0;
};
} // namespace

// The pivot is at (0, 5, 0) and the ball starts level with it at (1, 5, 0), so the length to keep
// is 1. It is checked after each of the 60 steps, because a joint that stretched and recovered
// would pass a check made at the end alone.
TEST(PhysicsConstraintTest, ABallOnAJointSwingsAtItsLengthUntilTheJointIsDisabled)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBody* ball = makeBall({1.0f, 5.0f, 0.0f, 0.0f});
    world->addEntity(ball);
    auto* joint = new hkpPointToPointConstraintData;
    joint->setInWorldSpace(ball->getTransform(), hkTransform::getIdentity(), {0.0f, 5.0f, 0.0f, 0.0f});
    auto* instance = new hkpConstraintInstance(ball, nullptr, joint);
    joint->removeReference();
    EXPECT_EQ(world->addConstraint(instance), instance);
    for (int i = 0; i < 60; ++i)
    {
        world->stepDeltaTime(kStep);
        EXPECT_NEAR(distance(ball->getPosition(), {0.0f, 5.0f, 0.0f, 0.0f}), 1.0f, 0.05f) << i;
    }
    // Disabling leaves the instance in the world, as the count of 2 below shows: one hold is the
    // test's, the other the world's. The ball then falls free, beyond twice the joint's length.
    instance->disable();
    step(*world, 30);
    EXPECT_GT(distance(ball->getPosition(), {0.0f, 5.0f, 0.0f, 0.0f}), 2.0f);
    EXPECT_EQ(instance->getReferenceCount(), 2);
    // Taking the ball out also takes out the joint attached to it, so the test's hold on the
    // instance is the last.
    world->removeEntity(ball);
    EXPECT_EQ(instance->getWorld(), nullptr);
    EXPECT_EQ(instance->getReferenceCount(), 1);
    instance->removeReference();
    ball->removeReference();
    world->removeReference();
}

TEST(PhysicsConstraintTest, JointDataKeepTheirTypesFramesAndMotors)
{
    auto* ragdoll = new hkpRagdollConstraintData;
    // The fourth argument has length 2, yet column 1 of frame B reads 1 in z: the axes are brought
    // to unit length. Column 0 comes from the last pair of vectors, and frame A's translation from
    // the first pivot.
    ragdoll->setInBodySpace({0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
                            {0.0f, 0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    EXPECT_EQ(ragdoll->getType(), hkpConstraintData::CONSTRAINT_TYPE_RAGDOLL);
    EXPECT_EQ(ragdoll->getConstraintFrameA().m_translation.y, 1.0f);
    EXPECT_EQ(ragdoll->getConstraintFrameB().m_rotation.m_col0.y, 1.0f);
    EXPECT_EQ(ragdoll->getConstraintFrameB().m_rotation.m_col1.z, 1.0f);
    auto* motor = new hkpPositionConstraintMotor;
    motor->m_maxForce = 50.0f;
    ragdoll->setTwistMotor(motor);
    ragdoll->setMotorsActive(true);
    EXPECT_EQ(motor->getReferenceCount(), 2);
    EXPECT_EQ(ragdoll->getTwistMotor()->getType(), hkpConstraintMotor::TYPE_POSITION);
    motor->removeReference();

    auto* hinge = new hkpLimitedHingeConstraintData;
    EXPECT_EQ(hinge->getType(), hkpConstraintData::CONSTRAINT_TYPE_LIMITEDHINGE);
    auto* soft = new hkpMalleableConstraintData(hinge);
    soft->setStrength(0.15f);
    EXPECT_EQ(soft->getWrappedConstraintData(), hinge);
    EXPECT_FLOAT_EQ(soft->getStrength(), 0.15f);
    hinge->removeReference();

    hkpRigidBody* a = makeBall({});
    hkpRigidBody* b = makeBall({0.0f, 2.0f, 0.0f, 0.0f});
    auto* instance = new hkpConstraintInstance(a, b, ragdoll, hkpConstraintInstance::PRIORITY_PSI);
    EXPECT_EQ(instance->getType(), 7);
    EXPECT_EQ(instance->getRigidBodyB(), b);
    auto* world = new hkpWorld(hkpWorldCinfo());
    {
        KitReports reports;
        // Neither body was added to this world, so the joint is refused: the call gives back null
        // and makes one report. KitReports has its own block so that it gathers messages from this
        // call alone.
        EXPECT_EQ(world->addConstraint(instance), nullptr);
        EXPECT_EQ(reports.messages.size(), 1u);
    }
    world->removeReference();
    instance->removeReference();
    soft->removeReference();
    ragdoll->removeReference();
    a->removeReference();
    b->removeReference();
}

TEST(PhysicsConstraintTest, AHardKeyFrameReachesItsTargetInOneStep)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBody* body = makeBall({}, hkpMotion::MOTION_KEYFRAMED);
    world->addEntity(body);
    hkQuaternion quarterTurn;
    // A quaternion holds the sine and cosine of half the angle: 0.3926991 is pi/8, so this turns
    // by pi/4 about y.
    quarterTurn.m_vec = {0.0f, std::sin(0.3926991f), 0.0f, std::cos(0.3926991f)};
    // The body gets the velocities that cover the whole offset in one step, such as 1 / kStep
    // along x for a distance of 1. The step that follows must therefore have the same length.
    hkpKeyFrameUtility::applyHardKeyFrame({1.0f, 0.5f, 0.0f, 0.0f}, quarterTurn, 1.0f / kStep, body);
    world->stepDeltaTime(kStep);
    EXPECT_NEAR(body->getPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->getPosition().y, 0.5f, 1e-4f);
    hkQuaternion const q = body->getRotation();
    // The dot product of two unit quaternions is 1 or -1 when they stand for the same rotation,
    // hence the absolute value. The target's x and z parts are zero and add nothing.
    EXPECT_NEAR(std::fabs(q.m_vec.y * quarterTurn.m_vec.y + q.m_vec.w * quarterTurn.m_vec.w), 1.0f, 1e-4f);

    hkpKeyFrameUtility::KeyFrameInfo keyFrame;
    keyFrame.fastSetUsingPositionOrientationPair(body->getPosition(), q, {1.0f, 1.5f, 0.0f, 0.0f}, q, 1.0f / kStep);
    hkpKeyFrameUtility::AccelerationInfo acceleration;
    acceleration.m_maxLinearAcceleration = 3.0f;
    // Clearing the velocity makes the speed read below the work of the soft key frame alone; no
    // step runs in between, so gravity has no share. The key frame asks for 1 / kStep upwards, but
    // the change is held to the largest acceleration over one step, 3 * kStep.
    body->setMotionType(hkpMotion::MOTION_DYNAMIC);
    body->setLinearVelocity({});
    hkpKeyFrameUtility::applySoftKeyFrame(keyFrame, acceleration, kStep, 1.0f / kStep, body);
    EXPECT_NEAR(body->getLinearVelocity().y, 3.0f * kStep, 1e-4f);
    world->removeEntity(body);
    body->removeReference();
    world->removeReference();
}

TEST(PhysicsConstraintTest, ActionsRunEachStepAndLeaveWithTheirBody)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBody* body = makeBall({0.0f, 3.0f, 0.0f, 0.0f});
    world->addEntity(body);
    auto* action = new AntiGravity(body);
    world->addAction(action);
    step(*world, 30);
    EXPECT_EQ(action->applied, 30);
    EXPECT_NEAR(body->getPosition().y, 3.0f, 1e-3f);
    // The action leaves with its body, and the remaining count of 1 is the test's hold.
    world->removeEntity(body);
    EXPECT_EQ(action->getWorld(), nullptr);
    EXPECT_EQ(action->getReferenceCount(), 1);
    action->removeReference();
    body->removeReference();
    world->removeReference();
}

// The clone gets bodies and joints of its own, with new uids but the same names and properties,
// while shapes and joint data are shared with the original. The system keeps what was added to it,
// so a and joint can still be read after the test has released them.
TEST(PhysicsConstraintTest, ASystemClonesItsBodiesAndJointsAndEntersAWorldWhole)
{
    auto* system = new hkpPhysicsSystem;
    hkpRigidBody* a = makeBall({0.0f, 1.0f, 0.0f, 0.0f});
    hkpRigidBody* b = makeBall({0.0f, 2.0f, 0.0f, 0.0f});
    a->setName("upper");
    a->addProperty(800, hkpPropertyValue(42));
    system->addRigidBody(a);
    system->addRigidBody(b);
    auto* joint = new hkpPointToPointConstraintData;
    joint->setInBodySpace({0.0f, 0.5f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f, 0.0f});
    auto* instance = new hkpConstraintInstance(a, b, joint);
    system->addConstraint(instance);
    instance->removeReference();
    joint->removeReference();
    a->removeReference();
    b->removeReference();

    hkpPhysicsSystem* copy = system->clone();
    ASSERT_EQ(copy->getRigidBodies().size(), 2u);
    hkpRigidBody* upper = copy->getRigidBodies()[0];
    EXPECT_NE(upper, a);
    EXPECT_EQ(upper->getShape(), a->getShape());
    EXPECT_STREQ(upper->getName(), "upper");
    EXPECT_EQ(upper->getProperty(800).getInt(), 42);
    EXPECT_NE(upper->getUid(), a->getUid());
    ASSERT_EQ(copy->getConstraints().size(), 1u);
    // The copied joint must point at the copied body; one still tied to a would link the two
    // systems.
    EXPECT_EQ(copy->getConstraints()[0]->getEntityA(), upper);
    EXPECT_EQ(copy->getConstraints()[0]->getData(), joint);

    auto* data = new hkpPhysicsData;
    data->addPhysicsSystem(copy);
    EXPECT_EQ(data->findRigidBodyByName("upper"), upper);
    auto* world = new hkpWorld(hkpWorldCinfo());
    world->addPhysicsSystem(copy);
    EXPECT_EQ(upper->getWorld(), world);
    EXPECT_EQ(copy->getConstraints()[0]->getWorld(), world);
    world->removePhysicsSystem(copy);
    EXPECT_EQ(upper->getWorld(), nullptr);
    EXPECT_EQ(copy->getConstraints()[0]->getWorld(), nullptr);
    world->removeReference();
    data->removeReference();
    copy->removeReference();
    system->removeReference();
}

TEST(PhysicsConstraintTest, ActivePositionMotorsTurnTheJointToItsTargetAndInactiveOnesLeaveItFree)
{
    // Body B hangs off a fixed body A at the origin along x; the target turns it 0.5 about z.
    hkReal const target = 0.5f;
    struct Case
    {
        char const* what;
        bool active;
        hkReal turned;
    };
    // Both kinds of joint run the same two cases and expect the same pose. The inactive case sets
    // a motor and a target too, so it shows that a target alone moves nothing.
    for (bool const hinge : {false, true})
    {
        for (Case const c : {Case{"active", true, target}, Case{"inactive", false, 0.0f}})
        {
            SCOPED_TRACE(std::string(hinge ? "hinge, " : "ragdoll, ") + c.what);
            hkpWorldCinfo info;
            info.m_gravity = {0.0f, 0.0f, 0.0f, 0.0f};
            auto* world = new hkpWorld(info);
            hkpRigidBody* a = makeBall({0.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED);
            hkpRigidBody* b = makeBall({1.0f, 0.0f, 0.0f, 0.0f});
            world->addEntity(a);
            world->addEntity(b);
            auto* motor = new hkpPositionConstraintMotor;
            motor->m_maxForce = 100.0f;
            hkpConstraintData* data = nullptr;
            hkVector4 const pivot{0.0f, 0.0f, 0.0f, 0.0f};
            if (hinge)
            {
                auto* joint = new hkpLimitedHingeConstraintData;
                joint->setInWorldSpace(a->getTransform(), b->getTransform(), pivot, {0.0f, 0.0f, 1.0f, 0.0f});
                joint->setMinAngularLimit(-1.5f);
                joint->setMaxAngularLimit(1.5f);
                joint->setMotor(motor);
                joint->setMotorActive(c.active);
                joint->setMotorTargetAngle(target);
                data = joint;
            }
            else
            {
                auto* joint = new hkpRagdollConstraintData;
                joint->setInWorldSpace(a->getTransform(), b->getTransform(), pivot, {1.0f, 0.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, 1.0f, 0.0f});
                // One motor object serves twist, cone and plane together. The joint must keep it,
                // since the test's hold is dropped after the branches.
                joint->setTwistMotor(motor);
                joint->setConeMotor(motor);
                joint->setPlaneMotor(motor);
                joint->setMotorsActive(c.active);
                hkQuaternion turn;
                turn.setAxisAngle({0.0f, 0.0f, 1.0f, 0.0f}, target);
                joint->setTargetRelativeOrientationOfBodies(turn);
                data = joint;
            }
            motor->removeReference();
            auto* instance = new hkpConstraintInstance(a, b, data);
            data->removeReference();
            world->addConstraint(instance);
            step(*world, 90);
            hkVector4 const q = b->getRotation().m_vec;
            // The turn is about z, so its angle is twice atan2(z, w). B stays 1 away from the
            // pivot: turned by 0.5 it belongs at about (0.88, 0.48), and unturned at (1, 0).
            EXPECT_NEAR(2.0f * std::atan2(q.z, q.w), c.turned, 0.05f);
            EXPECT_NEAR(distance(b->getPosition(), {std::cos(c.turned), std::sin(c.turned), 0.0f, 0.0f}), 0.0f, 0.05f);
            world->removeConstraint(instance);
            instance->removeReference();
            world->removeEntity(b);
            world->removeEntity(a);
            a->removeReference();
            b->removeReference();
            world->removeReference();
        }
    }
}
