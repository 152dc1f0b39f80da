/*
 * Drops balls onto fixed boxes and checks which contact point callbacks a collision listener gets
 * and what it may do in return. RecordingListener turns callbacks into lines of text, which the
 * tests count by exact match. It also rejects points that touch a body carrying the trigger
 * property, and can run a hook that removes a body in mid-step. Bodies made by addBody are held by
 * the world, so the returned pointers serve only while the body stays in it.
 */
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCollisionListener.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "platform/physkit/PhysicsTestSteps.h"
#include "physkit/hkpWorldPostSimulationListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr hkUint32 kTriggerProperty = 666;

// Takes over the caller's hold on shape and releases it once the body exists, so a newly made
// shape can be passed straight in.
hkpRigidBody* addBody(hkpWorld& world, hkpShape* shape, hkVector4 position, hkpMotion::MotionType motion,
                      char const* name)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = position;
    info.m_motionType = motion;
    info.m_inertiaTensor.m_col0.x = info.m_inertiaTensor.m_col1.y = info.m_inertiaTensor.m_col2.z = 0.1f;
    auto* body = new hkpRigidBody(info);
    body->setName(name);
    shape->removeReference();
    world.addEntity(body);
    body->removeReference();
    return body;
}

hkpRigidBody* addBox(hkpWorld& world, hkReal y, char const* name)
{
    return addBody(world, new hkpBoxShape({5.0f, 0.5f, 5.0f, 0.0f}), {0.0f, y, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED,
                   name);
}

hkpRigidBody* addContactBall(hkpWorld& world, hkReal y)
{
    return addBody(world, new hkpSphereShape(0.5f), {0.0f, y, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, "ball");
}

std::string nameOf(hkpCollidable const* collidable)
{
    return collidable->getOwner()->getName();
}

// Keeps every callback as a line; rejects points with a trigger body; runs a hook on each added point.
struct RecordingListener : hkpCollisionListener
{
    // The line is written before the verdict, so a rejected point still counts as added. The
    // property's presence decides, whatever its value, and the hook runs last, after the status is
    // set.
    void contactPointAddedCallback(hkpContactPointAddedEvent& event) override
    {
        lines.push_back("added " + nameOf(event.m_bodyA) + " " + nameOf(event.m_bodyB));
        normals.push_back(event.m_contactPoint->getNormal());
        if (event.m_bodyA->getOwner()->hasProperty(kTriggerProperty) ||
            event.m_bodyB->getOwner()->hasProperty(kTriggerProperty))
            event.m_status = HK_CONTACT_POINT_REJECT;
        if (onAdded)
            onAdded(event);
    }
    void contactPointConfirmedCallback(hkpContactPointConfirmedEvent& event) override
    {
        lines.push_back("confirmed " + nameOf(event.m_collidableA) + " " + nameOf(event.m_collidableB));
    }
    void contactPointRemovedCallback(hkpContactPointRemovedEvent& event) override
    {
        lines.push_back("removed " + nameOf(event.m_collidableA) + " " + nameOf(event.m_collidableB));
    }
    // When there are no points lastDistance keeps its former value. Its starting value of 1 cannot
    // pass for a resting contact.
    void contactProcessCallback(hkpContactProcessEvent& event) override
    {
        ++processed;
        if (event.getNumContactPoints() > 0)
            lastDistance = event.getContactPoint(0).getDistance();
    }
    int count(std::string const& line) const
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;
    std::vector<hkVector4> normals;
    int processed = 0;
    hkReal lastDistance = 1.0f;
    std::function<void(hkpContactPointAddedEvent&)> onAdded;
};

} // namespace

// The ball's underside starts at 1.2 - 0.5 = 0.7, a little above the ground's top, so it lands
// early in the 60 steps and then rests.
TEST(PhysicsContactTest, PointsAreAddedConfirmedProcessedAndRemovedOnce)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    RecordingListener listener;
    world->addCollisionListener(&listener);
    addBox(*world, 0.0f, "ground");
    hkpRigidBody* ball = addContactBall(*world, 1.2f);
    step(*world, 60);
    int const added = listener.count("added ground ball");
    ASSERT_GT(added, 0);
    EXPECT_EQ(listener.count("confirmed ground ball"), added);
    EXPECT_EQ(listener.count("removed ground ball"), 0);
    EXPECT_GT(listener.processed, 30);
    EXPECT_NEAR(listener.lastDistance, 0.0f, 0.02f);
    // The ground is body A and the ball body B; the normal points from B towards A, hence
    // downwards.
    EXPECT_NEAR(listener.normals[0].y, -1.0f, 1e-3f);

    // Moving the ball far up ends the contact, and the next step must report one removal for each
    // point added.
    ball->setPosition({0.0f, 10.0f, 0.0f, 0.0f});
    step(*world, 1);
    EXPECT_EQ(listener.count("removed ground ball"), added);
    world->removeCollisionListener(&listener);
    world->removeReference();
}

TEST(PhysicsContactTest, ARejectedPointNeverPushesTheBodies)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    RecordingListener listener;
    world->addCollisionListener(&listener);
    hkpRigidBody* trigger = addBox(*world, 0.0f, "trigger");
    trigger->addProperty(kTriggerProperty, hkpPropertyValue(1));
    addBox(*world, -5.0f, "ground");
    hkpRigidBody* ball = addContactBall(*world, 2.0f);
    step(*world, 90);
    EXPECT_GT(listener.count("added trigger ball"), 0);
    EXPECT_EQ(listener.count("confirmed trigger ball"), 0);
    // The ball has passed the trigger and rests on the ground: half extent and radius give -5 +
    // 0.5 + 0.5 = -4, and the expected height is 0.05 above that. Held by the trigger it would
    // stay near 1.
    EXPECT_NEAR(ball->getPosition().y, -3.95f, 0.05f);
    world->removeCollisionListener(&listener);
    world->removeReference();
}

// A small ball falls 3 m onto the trigger: fast enough to be swept, which must not stop it there.
TEST(PhysicsContactTest, ARejectedPointNeverStopsASweptBody)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    RecordingListener listener;
    world->addCollisionListener(&listener);
    hkpRigidBody* trigger = addBox(*world, 0.0f, "trigger");
    trigger->addProperty(kTriggerProperty, hkpPropertyValue(1));
    hkpRigidBody* ball =
        addBody(*world, new hkpSphereShape(0.1f), {0.0f, 3.6f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, "ball");
    step(*world, 30);
    // Below -0.6 a ball of radius 0.1 is past the trigger's underside at -0.5. The speed check
    // also catches a ball that got through but was slowed on the way.
    EXPECT_LT(ball->getPosition().y, -0.6f);
    EXPECT_LT(ball->getLinearVelocity().y, -9.0f);
    EXPECT_GT(listener.count("added trigger ball"), 0);
    EXPECT_EQ(listener.count("confirmed trigger ball"), 0);
    world->removeCollisionListener(&listener);
    world->removeReference();
}

namespace
{
// Counts destructions through a reference, so the counter must outlive the ball.
struct CountedBall : hkpRigidBody
{
    CountedBall(hkpRigidBodyCinfo const& info, int& deaths) : hkpRigidBody(info), m_deaths(deaths) {}
    ~CountedBall() override { ++m_deaths; }
    int& m_deaths;
};

struct StepEnd : hkpWorldPostSimulationListener
{
    void postSimulationCallback(hkpWorld* world) override { stillSimulating = world->isSimulating(); }
    bool stillSimulating = false;
};
} // namespace

TEST(PhysicsContactTest, ABodyRemovedFromACallbackLeavesAfterTheStepAndIsFreedOnce)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    RecordingListener listener;
    StepEnd stepEnd;
    world->addCollisionListener(&listener);
    world->addWorldPostSimulationListener(&stepEnd);
    addBox(*world, 0.0f, "ground");
    int deaths = 0;
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(0.5f);
    info.m_position = {0.0f, 1.1f, 0.0f, 0.0f};
    auto* ball = new CountedBall(info, deaths);
    ball->setName("ball");
    info.m_shape->removeReference();
    world->addEntity(ball);
    // The world now has the last hold, so the removal destroys the ball and it must not be read
    // after the steps.
    ball->removeReference();
    bool inWorldDuringCallback = false;
    listener.onAdded = [&](hkpContactPointAddedEvent&) {
        // Asking twice must still free the ball once. It remains in the world here, because a
        // removal made during the step waits until the step is over.
        world->removeEntity(ball);
        world->removeEntity(ball);
        inWorldDuringCallback = ball->getWorld() == world;
    };
    step(*world, 10);
    EXPECT_TRUE(inWorldDuringCallback);
    EXPECT_TRUE(stepEnd.stillSimulating);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(listener.count("added ground ball"), listener.count("removed ground ball"));
    world->removeCollisionListener(&listener);
    world->removeWorldPostSimulationListener(&stepEnd);
    world->removeReference();
}
