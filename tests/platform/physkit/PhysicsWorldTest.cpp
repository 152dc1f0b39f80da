/*
 * Runs whole scenes through the physics world and checks where bodies end up, which pairs collide,
 * what rays hit and who owns what. Helpers build a world with gravity along -y and add bodies that
 * the world alone keeps, so a test reads its bodies before it releases the world. Time passes
 * through step, 30 steps to a second, and the expected values follow from that step, the shapes'
 * sizes and the box shell of 0.05. Small subclasses of the body, border and action record or apply
 * what a test needs.
 */
#include "SceneFileTestSupport.h"
#include "physkit/hkpAction.h"
#include "physkit/hkpAllRayHitCollector.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpBroadPhaseBorder.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleMeshShape.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldRayCastInput.h"
#include "physkit/hkpWorldRayCastOutput.h"
#include "platform/physkit/PhysicsTestSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Layers double as whole filter infos in these tests, since a layer with no system group packs to
// its own number.
constexpr int kBoxLayer = 15;
constexpr int kBallLayer = 4;

// The caller owns the world and must release it, which also lets go of the bodies added to it.
hkpWorld* makeWorld()
{
    hkpWorldCinfo info;
    info.m_gravity = {0.0f, -9.8f, 0.0f, 0.0f};
    info.setBroadPhaseWorldSize(1000.0f);
    info.m_collisionTolerance = 0.05f;
    info.setupSolverInfo(hkpWorldCinfo::SOLVER_TYPE_4ITERS_MEDIUM);
    return new hkpWorld(info);
}

// Adds a body to the world, which keeps it; the answer stays valid while it is in the world.
hkpRigidBody* addBody(hkpWorld& world, hkpShape* shape, hkVector4 position, hkpMotion::MotionType motion,
                      hkUint32 filterInfo, hkpCollidableQualityType quality = HK_COLLIDABLE_QUALITY_INVALID)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = position;
    info.m_motionType = motion;
    info.m_qualityType = quality;
    info.m_collisionFilterInfo = filterInfo;
    // All bodies get the same diagonal inertia, whatever their shape, as these tests do not
    // measure spin caused by contacts.
    info.m_inertiaTensor.m_col0.x = info.m_inertiaTensor.m_col1.y = info.m_inertiaTensor.m_col2.z = 0.1f;
    auto* body = new hkpRigidBody(info);
    // The shape's reference passes to the body and the body's to the world. The returned pointer
    // owns nothing, so callers must not release it.
    shape->removeReference();
    world.addEntity(body);
    body->removeReference();
    return body;
}

// The top is at y = 0.55: half the height plus the shell. A ball of radius 0.5 therefore rests
// with its centre at 1.05.
hkpRigidBody* addGround(hkpWorld& world, hkUint32 filterInfo = kBoxLayer)
{
    return addBody(world, new hkpBoxShape({5.0f, 0.5f, 5.0f, 0.0f}), {}, hkpMotion::MOTION_FIXED, filterInfo);
}

// A ball of radius 0.5 whose lowest point starts 1 m above the ground's top (0.55 with its shell).
hkpRigidBody* addBall(hkpWorld& world, hkUint32 filterInfo = kBallLayer)
{
    return addBody(world, new hkpSphereShape(0.5f), {0.0f, 2.05f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC,
                   filterInfo);
}

hkReal length(hkVector4 const& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
} // namespace

TEST(PhysicsWorldTest, ABallDroppedOntoAFixedBoxComesToRestOnIt)
{
    hkpWorld* world = makeWorld();
    addGround(*world);
    hkpRigidBody* ball = addBall(*world);
    // 150 steps are 5 s. The fall of 1 m takes under half a second, which leaves ample time to
    // settle.
    step(*world, 150);
    EXPECT_NEAR(ball->getPosition().y, 1.05f, 0.03f);
    EXPECT_NEAR(ball->getPosition().x, 0.0f, 0.01f);
    EXPECT_LT(length(ball->getLinearVelocity()), 0.05f);
    world->removeReference();
}

// Steps an identical scene in two fresh worlds and compares the coordinates exactly, without a
// tolerance, so any dependence on addresses or leftover state that shifts a result shows up.
TEST(PhysicsWorldTest, TheSameSceneSteppedTwiceGivesTheSamePositions)
{
    std::vector<hkVector4> runs[2];
    for (auto& positions : runs)
    {
        hkpWorld* world = makeWorld();
        addGround(*world);
        std::vector<hkpRigidBody*> balls;
        for (int i = 0; i < 5; ++i)
        {
            balls.push_back(addBall(*world));
            // Centres are 1.1 apart in height, a gap for balls 1 across, and 0.3 apart in x so
            // that they meet off centre. Ball 4 starts at (1.2, 6.45, 0.1).
            balls.back()->setPosition(
                {0.3f * static_cast<hkReal>(i), 2.05f + 1.1f * static_cast<hkReal>(i), 0.1f, 0.0f});
        }
        step(*world, 60);
        for (hkpRigidBody* ball : balls)
            positions.push_back(ball->getPosition());
        world->removeReference();
    }
    // Ends the test on a mismatch, as the loop indexes both runs by the size of the first.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
    {
        EXPECT_EQ(runs[0][i].x, runs[1][i].x);
        EXPECT_EQ(runs[0][i].y, runs[1][i].y);
        EXPECT_EQ(runs[0][i].z, runs[1][i].z);
    }
}

// Asks the filter directly, without a world. Two infos in the same non-zero system group are
// settled by their sub-system numbers; otherwise the layer table decides, and it lets pairs
// collide until they are disabled.
TEST(PhysicsWorldTest, TheGroupFilterDecidesWhichPairsCollide)
{
    hkpGroupFilter filter;
    filter.disableCollisionsBetween(kBallLayer, kBoxLayer);
    // In group 3, (1, 2) against (2, 0) is refused because the first names sub-system 2 as the one
    // to avoid; one side naming the other is enough. (1, 3) against (2, 3) collides, as neither
    // names the other. Left at their defaults, both numbers are 0 and match, so plain members of
    // one group do not collide.
    struct Case
    {
        hkUint32 a;
        hkUint32 b;
        bool collide;
    } const cases[] = {
        {hkpGroupFilter::calcFilterInfo(kBallLayer), hkpGroupFilter::calcFilterInfo(kBoxLayer), false},
        {hkpGroupFilter::calcFilterInfo(kBoxLayer), hkpGroupFilter::calcFilterInfo(kBallLayer), false},
        {hkpGroupFilter::calcFilterInfo(kBallLayer), hkpGroupFilter::calcFilterInfo(kBallLayer), true},
        {hkpGroupFilter::calcFilterInfo(kBallLayer, 3), hkpGroupFilter::calcFilterInfo(kBallLayer, 3), false},
        {hkpGroupFilter::calcFilterInfo(kBallLayer, 3), hkpGroupFilter::calcFilterInfo(kBallLayer, 4), true},
        {hkpGroupFilter::calcFilterInfo(kBallLayer, 0), hkpGroupFilter::calcFilterInfo(kBallLayer, 0), true},
        {hkpGroupFilter::calcFilterInfo(kBallLayer, 3, 1, 2),
         hkpGroupFilter::calcFilterInfo(kBallLayer, 3, 2, 0), false},
        {hkpGroupFilter::calcFilterInfo(kBallLayer, 3, 1, 3),
         hkpGroupFilter::calcFilterInfo(kBallLayer, 3, 2, 3), true},
        {hkpGroupFilter::calcFilterInfo(0), hkpGroupFilter::calcFilterInfo(31), true},
    };
    for (Case const& c : cases)
        EXPECT_EQ(filter.isCollisionEnabled(c.a, c.b), c.collide) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(hkpGroupFilter::calcFilterInfo(12), 12u);
    // The system group sits above the low 16 bits and the layer in the lowest: 2 << 16 is 0x20000,
    // plus layer 4.
    EXPECT_EQ(hkpGroupFilter::calcFilterInfo(kBallLayer, 2), 0x20004u);
    // New groups count up from 1, since 0 stands for no group and would not keep its members
    // apart.
    EXPECT_EQ(filter.getNewSystemGroup(), 1);
    EXPECT_EQ(filter.getNewSystemGroup(), 2);
}

// Carries the filter's answers into a simulated world: the ball either rests on the ground or
// falls through it, depending on layers and groups.
TEST(PhysicsWorldTest, ABallPassesThroughTheGroundOnlyWhereTheFilterSaysSo)
{
    struct Case
    {
        char const* name;
        hkUint32 ball;
        hkUint32 ground;
        bool disableLayers;
        bool rests;
    } const cases[] = {
        {"layers enabled", kBallLayer, kBoxLayer, false, true},
        {"layer pair disabled", kBallLayer, kBoxLayer, true, false},
        {"one system group", hkpGroupFilter::calcFilterInfo(kBallLayer, 5),
         hkpGroupFilter::calcFilterInfo(kBoxLayer, 5), false, false},
        {"system group 0", hkpGroupFilter::calcFilterInfo(kBallLayer, 0),
         hkpGroupFilter::calcFilterInfo(kBoxLayer, 0), false, true},
    };
    for (Case const& c : cases)
    {
        hkpWorld* world = makeWorld();
        auto* filter = new hkpGroupFilter;
        if (c.disableLayers)
            filter->disableCollisionsBetween(kBallLayer, kBoxLayer);
        // The filter goes in before any body is added, so it governs the pair from the start. The
        // world keeps its own reference, which allows the release on the next line.
        world->setCollisionFilter(filter, true);
        filter->removeReference();
        addGround(*world, c.ground);
        hkpRigidBody* ball = addBall(*world, c.ball);
        step(*world, 60);
        // After 2 s a resting ball is at 1.05, while one that falls freely has dropped about 19.6
        // m, so 1.0 separates the two clearly.
        EXPECT_EQ(ball->getPosition().y > 1.0f, c.rests) << c.name;
        world->removeReference();
    }
}

TEST(PhysicsWorldTest, AChangedFilterInfoTakesEffectWhenTheWorldUpdatesTheBody)
{
    hkpWorld* world = makeWorld();
    auto* filter = new hkpGroupFilter;
    filter->disableCollisionsBetween(kBallLayer, kBoxLayer);
    world->setCollisionFilter(filter, true);
    filter->removeReference();
    addGround(*world);
    // Layer 5 is not disabled against the ground's, so the ball lands at first.
    hkpRigidBody* ball = addBall(*world, 5);
    step(*world, 45);
    // Without this check, a ball that never landed would pass the final test as well.
    ASSERT_GT(ball->getPosition().y, 1.0f);
    // The pair is already in contact here. Changing the info is followed by asking the world to
    // check the body's pairs again, and only the two together are tested.
    ball->setCollisionFilterInfo(kBallLayer);
    world->updateCollisionFilterOnEntity(ball, HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK,
                                         HK_UPDATE_COLLECTION_FILTER_PROCESS_SHAPE_COLLECTIONS);
    step(*world, 30);
    EXPECT_LT(ball->getPosition().y, 0.5f);
    world->removeReference();
}

TEST(PhysicsWorldTest, RaysFindTheNearestHitEveryHitInOrderAndSkipFilteredLayers)
{
    hkpWorld* world = makeWorld();
    auto* filter = new hkpGroupFilter;
    filter->disableCollisionsBetween(1, 7);
    world->setCollisionFilter(filter, true);
    filter->removeReference();
    // The boxes stand at x = 8, 5 and 2 in layers 3, 2 and 1. Adding the farthest first means that
    // the order of adding cannot pass for the order of hits.
    for (int i = 0; i < 3; ++i)
        addBody(*world, new hkpBoxShape({0.45f, 0.45f, 0.45f, 0.0f}),
                {8.0f - 3.0f * static_cast<hkReal>(i), 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED,
                static_cast<hkUint32>(3 - i));
    hkpWorldRayCastInput input;
    input.m_from = {0.0f, 0.0f, 0.0f, 0.0f};
    input.m_to = {10.0f, 0.0f, 0.0f, 0.0f};
    // Layer 5 is enabled against all three boxes, so the first two casts see each of them.
    input.m_filterInfo = 5;

    hkpWorldRayCastOutput nearest;
    world->castRay(input, nearest);
    ASSERT_TRUE(nearest.hasHit());
    // Half extent plus shell is 0.5, so the nearest face is at x = 1.5 of a ray 10 long: 0.15. The
    // normal points back towards the ray's start.
    EXPECT_NEAR(nearest.m_hitFraction, 0.15f, 1e-4f);
    EXPECT_NEAR(nearest.m_normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(nearest.m_rootCollidable->getCollisionFilterInfo(), 1u);

    hkpAllRayHitCollector all;
    world->castRay(input, all);
    // The fractions are compared by index, so the hits are sorted first: 0.15, 0.45 and 0.75, for
    // faces at 1.5, 4.5 and 7.5.
    all.sortHits();
    ASSERT_EQ(all.getNumHits(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(all.getHit(i).m_hitFraction, 0.15f + 0.3f * static_cast<hkReal>(i), 1e-4f);

    // Layer 7 ignores layer 1, so the ray passes the first box and meets the second at 4.5. The
    // output is reused, so a cast must not keep the nearer 0.15 from before.
    input.m_filterInfo = 7;
    world->castRay(input, nearest);
    EXPECT_NEAR(nearest.m_hitFraction, 0.45f, 1e-4f);
    // The ray now ends at x = 1, short of every box, and the reused output has to lose its old
    // hit.
    input.m_to = {1.0f, 0.0f, 0.0f, 0.0f};
    world->castRay(input, nearest);
    EXPECT_FALSE(nearest.hasHit());
    world->removeReference();
}

TEST(PhysicsWorldTest, KeyframedBodiesMoveByTheirVelocityAndFixedOnesStay)
{
    hkpWorld* world = makeWorld();
    hkpRigidBody* moved = addBody(*world, new hkpBoxShape({0.5f, 0.5f, 0.5f, 0.0f}),
                                  {0.0f, 10.0f, 0.0f, 0.0f}, hkpMotion::MOTION_KEYFRAMED, 1);
    moved->setLinearVelocity({1.0f, 0.0f, 0.0f, 0.0f});
    hkpRigidBody* held = addBall(*world);
    held->setMotionType(hkpMotion::MOTION_FIXED);
    // 30 steps are 1 s, so 1 m/s moves the keyframed body 1 m; its height stays at 10 because
    // gravity does not act on it.
    step(*world, 30);
    EXPECT_NEAR(moved->getPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(moved->getPosition().y, 10.0f, 1e-5f);
    EXPECT_NEAR(held->getPosition().y, 2.05f, 1e-6f);
    // Back to dynamic while in the world, the ball falls over half a metre in the next third of a
    // second.
    held->setMotionType(hkpMotion::MOTION_DYNAMIC);
    step(*world, 10);
    EXPECT_LT(held->getPosition().y, 1.9f);
    world->removeReference();
}

// Feeds NaN and infinity to setters, an impulse, the step and a shape, then shows that the world
// still simulates normally.
TEST(PhysicsWorldTest, NonFiniteInputIsRefusedWithAReport)
{
    hkReal const nan = std::numeric_limits<hkReal>::quiet_NaN();
    hkReal const inf = std::numeric_limits<hkReal>::infinity();
    KitReports reports;
    hkpWorld* world = makeWorld();
    hkpRigidBody* ball = addBall(*world);
    ball->setPosition({nan, 0.0f, 0.0f, 0.0f});
    ball->setLinearVelocity({0.0f, inf, 0.0f, 0.0f});
    ball->applyLinearImpulse({0.0f, 0.0f, nan, 0.0f});
    EXPECT_EQ(world->stepDeltaTime(nan), HK_STEP_RESULT_FAILURE);
    auto* sphere = new hkpSphereShape(inf);
    EXPECT_EQ(sphere->getRadius(), 0.0f);
    sphere->setRadius(nan);
    EXPECT_EQ(sphere->getRadius(), 0.0f);
    sphere->removeReference();
    // One report for each refused call: position, velocity, impulse, step, the sphere's
    // constructor and its setRadius.
    EXPECT_EQ(reports.messages.size(), 6u);
    step(*world, 1);
    EXPECT_TRUE(std::isfinite(ball->getPosition().x));
    // Velocity is updated before position, so one step from rest drops g * kStep^2, about 0.0109
    // m. The result also shows that the refused velocity, impulse and step left no trace on the
    // ball.
    EXPECT_NEAR(ball->getPosition().y, 2.05f - 9.8f * kStep * kStep, 1e-3f);
    world->removeReference();
}

namespace
{
// Counts its destructions in an int owned by the test, which must outlive the body because the
// count is written from the destructor.
struct CountedBody : hkpRigidBody
{
    CountedBody(hkpRigidBodyCinfo const& info, int& deaths) : hkpRigidBody(info), m_deaths(deaths) {}
    ~CountedBody() override { ++m_deaths; }
    int& m_deaths;
};

// Notes each entity that the world reports as having left its bounds. The pointers are not owned
// and serve only for comparison.
struct RecordingBorder : hkpBroadPhaseBorder
{
    using hkpBroadPhaseBorder::hkpBroadPhaseBorder;
    void maxPositionExceededCallback(hkpEntity* entity) override { left.push_back(entity); }
    std::vector<hkpEntity*> left;
};
} // namespace

TEST(PhysicsWorldTest, TheWorldHoldsOneReferenceAndTheLastReleaseFreesOnce)
{
    int deaths = 0;
    hkpWorld* world = makeWorld();
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(0.5f);
    auto* body = new CountedBody(info, deaths);
    info.m_shape->removeReference();
    world->addEntity(body);
    // One reference belongs to the test, from new, and one to the world, from addEntity.
    EXPECT_EQ(body->getReferenceCount(), 2);
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_TRUE(world->removeEntity(body));
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(deaths, 0);
    {
        KitReports reports;
        // A second removal must fail without dropping a reference: the one left is the test's, and
        // losing it would free the body before the release below.
        EXPECT_FALSE(world->removeEntity(body));
        EXPECT_EQ(reports.messages.size(), 1u);
    }
    body->removeReference();
    EXPECT_EQ(deaths, 1);
    world->removeReference();
}

TEST(PhysicsWorldTest, ABodyLeavingTheBroadPhaseBoxIsReportedOnce)
{
    hkpWorldCinfo info;
    info.setBroadPhaseWorldSize(20.0f);
    hkpWorld* world = new hkpWorld(info);
    auto* border = new RecordingBorder(world);
    world->setBroadPhaseBorder(border);
    border->removeReference();
    // There is no ground, so the ball falls out of the small box during the 3 s stepped below. It
    // stays outside for many steps, yet must be reported once only.
    hkpRigidBody* ball = addBall(*world);
    // Keyframed and given no velocity, this body stays inside the bounds, so a report for it would
    // be wrong.
    hkpRigidBody* resting =
        addBody(*world, new hkpSphereShape(0.5f), {3.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_KEYFRAMED, 1);
    step(*world, 90);
    // The border is read before the world is released, because the world holds the last reference
    // to it.
    ASSERT_EQ(border->left.size(), 1u);
    EXPECT_EQ(border->left[0], ball);
    EXPECT_EQ(resting->getWorld(), world);
    world->removeReference();
}

namespace
{
// Holds its body up with amount times its weight, every step.
class LiftAction : public hkpAction
{
public:
    // Keeps a plain reference to the body and no ownership, so the body has to exist for as long
    // as the action is applied.
    LiftAction(hkpRigidBody& body, hkReal amount) : m_body(body), m_amount(amount) {}
    // Negating gravity turns the force upwards, and scaling by mass makes the resulting
    // acceleration the same for any body: an amount of 1.05 gives 1.05 g up. The action must be in
    // a world when this runs, as it reads that world's gravity.
    void applyAction(hkStepInfo const& step) override
    {
        hkVector4 const& g = getWorld()->getGravity();
        hkReal const f = -m_body.getMass() * m_amount;
        m_body.applyForce(step.m_deltaTime, {g.x * f, g.y * f, g.z * f, 0.0f});
    }
    bool actsOn(hkpEntity const* entity) const override { return entity == &m_body; }

private:
    hkpRigidBody& m_body;
    hkReal m_amount;
};
} // namespace

// A force an action applies during the step is damped as gravity is: a damped body held up by its
// weight floats where it is, and one held up a little more rises at a steady speed.
TEST(PhysicsWorldTest, AnActionsForceIsDampedAsGravityIsSoADampedBodyCanFloat)
{
    struct Case
    {
        hkReal amount;
        hkReal speed; // upwards after 10 s, metres per second
    };
    // Damping 0.5 takes speed away at half of it per second: 0.49 m/s² more than the weight balances
    // 0.98 m/s.
    for (Case const c : {Case{1.0f, 0.0f}, Case{1.05f, 0.98f}})
    {
        hkpWorld* world = makeWorld();
        hkpRigidBody* ball = addBody(*world, new hkpSphereShape(0.5f), {0.0f, 100.0f, 0.0f, 0.0f},
                                     hkpMotion::MOTION_DYNAMIC, kBallLayer);
        ball->setLinearDamping(0.5f);
        auto* lift = new LiftAction(*ball, c.amount);
        world->addAction(lift);
        lift->removeReference();
        // The speed closes in on its final value as exp(-0.5 t). After 10 s about 0.7 percent is
        // missing, or 0.007 m/s of 0.98, inside the tolerance.
        step(*world, 300);
        // Were gravity damped within a step and the lift not, the first case would drift at about
        // g * kStep = 0.33 m/s instead of floating.
        EXPECT_NEAR(ball->getLinearVelocity().y, c.speed, 0.02f) << "amount " << c.amount;
        world->removeReference();
    }
}

// Damping is a rate per second: a speed falls by exp(-d t), however the steps cut the time.
TEST(PhysicsWorldTest, DampingTakesSpeedAwayAtItsRatePerSecond)
{
    struct Case
    {
        bool angular;
        hkReal damping;
    };
    for (Case const c :
         {Case{true, 0.5f}, Case{true, 1.0f}, Case{true, 3.0f}, Case{false, 1.0f}, Case{false, 0.2f}})
    {
        hkpWorldCinfo info;
        // Without gravity or contacts, damping is the only thing that changes the speed.
        info.m_gravity = {};
        hkpWorld* world = new hkpWorld(info);
        hkpRigidBody* ball = addBall(*world);
        hkVector4 const start{0.0f, 0.0f, 4.0f, 0.0f};
        if (c.angular)
        {
            ball->setAngularDamping(c.damping);
            ball->setAngularVelocity(start);
        }
        else
        {
            ball->setLinearDamping(c.damping);
            ball->setAngularDamping(0.0f);
            ball->setLinearVelocity(start);
        }
        EXPECT_FLOAT_EQ(c.angular ? ball->getAngularDamping() : ball->getLinearDamping(), c.damping);
        // Each pass steps another half second in the same world, so the times listed must rise by
        // 0.5 for the elapsed time to match.
        for (hkReal const seconds : {0.5f, 1.0f})
        {
            step(*world, 15);
            hkReal const speed = length(c.angular ? ball->getAngularVelocity() : ball->getLinearVelocity());
            // The tolerance tells an exponential from a plain cut of 1 - d * kStep per step: for d
            // = 3 after 0.5 s the first gives 0.893 and the second 0.824.
            EXPECT_NEAR(speed, 4.0f * std::exp(-c.damping * seconds), 0.02f)
                << (c.angular ? "angular " : "linear ") << c.damping << " after " << seconds << " s";
        }
        world->removeReference();
    }
}

// A small ball thrown hard at thin ground meets it, unless it is debris, whose steps are not swept.
// The quality and motion type may change after the body is made.
TEST(PhysicsWorldTest, AFastSmallBallMeetsThinGroundUnlessItIsDebris)
{
    struct Case
    {
        char const* name;
        hkpCollidableQualityType made;
        hkpCollidableQualityType later;
        hkpMotion::MotionType motion;
        bool meets;
    } const cases[] = {
        {"unset", HK_COLLIDABLE_QUALITY_INVALID, HK_COLLIDABLE_QUALITY_INVALID, hkpMotion::MOTION_DYNAMIC,
         true},
        {"moving", HK_COLLIDABLE_QUALITY_MOVING, HK_COLLIDABLE_QUALITY_MOVING, hkpMotion::MOTION_DYNAMIC,
         true},
        {"critical", HK_COLLIDABLE_QUALITY_CRITICAL, HK_COLLIDABLE_QUALITY_CRITICAL,
         hkpMotion::MOTION_DYNAMIC, true},
        {"debris", HK_COLLIDABLE_QUALITY_DEBRIS, HK_COLLIDABLE_QUALITY_DEBRIS, hkpMotion::MOTION_DYNAMIC,
         false},
        {"made debris, then moving", HK_COLLIDABLE_QUALITY_DEBRIS, HK_COLLIDABLE_QUALITY_MOVING,
         hkpMotion::MOTION_DYNAMIC, true},
        {"made moving, then debris", HK_COLLIDABLE_QUALITY_MOVING, HK_COLLIDABLE_QUALITY_DEBRIS,
         hkpMotion::MOTION_DYNAMIC, false},
        {"made keyframed, then dynamic", HK_COLLIDABLE_QUALITY_MOVING, HK_COLLIDABLE_QUALITY_MOVING,
         hkpMotion::MOTION_KEYFRAMED, true},
    };
    for (Case const& c : cases)
    {
        hkpWorld* world = makeWorld();
        // With its shell the slab reaches from y = -0.1 to 0.1, thinner than one step of the ball
        // by far.
        addBody(*world, new hkpBoxShape({5.0f, 0.05f, 5.0f, 0.0f}), {}, hkpMotion::MOTION_FIXED, kBoxLayer);
        hkpRigidBody* ball =
            addBody(*world, new hkpSphereShape(0.1f), {0.0f, 3.0f, 0.0f, 0.0f}, c.motion, kBallLayer, c.made);
        // The body is already in the world, so the changed quality and motion type must take
        // effect there. The velocity comes last, when the body is dynamic in all cases.
        ball->setQualityType(c.later);
        ball->setMotionType(hkpMotion::MOTION_DYNAMIC);
        ball->setLinearVelocity({0.0f, -75.0f, 0.0f, 0.0f}); // 2.5 m a step
        // Unswept, the centre goes from 3 to about 0.5 and then to about -2, so no step ends with
        // the ball touching the slab. A swept ball is stopped on the way and remains above y = 0.
        step(*world, 10);
        EXPECT_EQ(ball->getPosition().y > 0.0f, c.meets) << c.name << ": y " << ball->getPosition().y;
        world->removeReference();
    }
}

// A ball flung down at a slant onto a lawn of triangles, which has no thickness, lands on it and
// stays above it; debris, whose steps are not swept, passes through in one step.
TEST(PhysicsWorldTest, AFlungBallLandsOnATriangleLawnUnlessItIsDebris)
{
    for (hkpCollidableQualityType const quality :
         {HK_COLLIDABLE_QUALITY_MOVING, HK_COLLIDABLE_QUALITY_DEBRIS})
    {
        bool const swept = quality != HK_COLLIDABLE_QUALITY_DEBRIS;
        hkpWorld* world = makeWorld();
        std::vector<hkVector4> const corners = {{-40.0f, 0.0f, -40.0f, 0.0f},
                                                {40.0f, 0.0f, -40.0f, 0.0f},
                                                {40.0f, 0.0f, 40.0f, 0.0f},
                                                {-40.0f, 0.0f, 40.0f, 0.0f}};
        // Both triangles are wound so that their normals point up, and they share the diagonal
        // from corner 0 to corner 2. The ball comes down close to that shared edge.
        addBody(*world, new hkpSimpleMeshShape(corners, {{0, 2, 1}, {0, 3, 2}}), {}, hkpMotion::MOTION_FIXED,
                kBoxLayer);
        hkpRigidBody* ball = addBody(*world, new hkpSphereShape(0.3f), {6.0f, 9.5f, -12.0f, 0.0f},
                                     hkpMotion::MOTION_DYNAMIC, kBallLayer, quality);
        ball->setRestitution(0.6f);
        // 90 m/s, sideways and down: about 1.7 m down a step, far more than the ball is wide.
        ball->setLinearVelocity({-36.0f, -50.0f, 66.0f, 0.0f});
        // The lowest height is tracked after every step, since a bounce could lift the ball again
        // and hide a dip below the lawn.
        hkReal lowest = ball->getPosition().y;
        for (int i = 0; i < 15; ++i)
        {
            // Without a sweep the centre drops from about 1.0 to about -0.7 in the sixth step; at
            // neither end is it within the radius of 0.3, so no overlap is seen.
            step(*world, 1);
            lowest = std::min(lowest, ball->getPosition().y);
        }
        // The swept ball may sink 0.1 below its resting height of 0.3. Debris needs only its final
        // height: half a second of falling leaves it near -17.
        if (swept)
            EXPECT_GT(lowest, 0.2f) << "the ball's centre, 0.3 above the lawn at rest";
        else
            EXPECT_LT(ball->getPosition().y, -5.0f) << "debris falls on through the lawn";
        world->removeReference();
    }
}
