/*
 * Checks which bodies and phantoms a phantom lists as overlapping, when its listeners hear of
 * them, and which hits phantom and world queries hand to a collector. Things fall, move, grow or
 * leave the world, and the resulting callbacks are compared as lines kept by OverlapLog. The
 * queries fill a fresh collector, whose kind decides whether it keeps the closest hit, the first
 * or the whole set. In several tests a group filter that disables 2 against 5 decides who may meet
 * whom.
 */
#include "SceneFileTestSupport.h"
#include "physkit/hkpAabbPhantom.h"
#include "physkit/hkpAllCdBodyPairCollector.h"
#include "physkit/hkpAllCdPointCollector.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpClosestCdPointCollector.h"
#include "physkit/hkpFirstCdBodyPairCollector.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpPhantomOverlapListener.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleShapePhantom.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "platform/physkit/PhysicsTestSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The world is left with the creation hold's place, so the returned pointer serves until the body
// is removed. The filter info is set before the body enters the world, so its first overlaps are
// already judged by it.
hkpRigidBody* addBody(hkpWorld& world, hkpShape* shape, hkVector4 position, hkpMotion::MotionType motion,
                      hkUint32 filterInfo, char const* name)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = position;
    info.m_motionType = motion;
    info.m_collisionFilterInfo = filterInfo;
    auto* body = new hkpRigidBody(info);
    body->setName(name);
    shape->removeReference();
    world.addEntity(body);
    body->removeReference();
    return body;
}

struct OverlapLog : hkpPhantomOverlapListener
{
    void collidableAddedCallback(hkpCollidableAddedEvent const& event) override
    {
        lines.push_back(std::string("start ") + event.m_collidable->getOwner()->getName());
    }
    void collidableRemovedCallback(hkpCollidableRemovedEvent const& event) override
    {
        lines.push_back(std::string("stop ") + event.m_collidable->getOwner()->getName());
    }
    std::vector<std::string> lines;
};
} // namespace

// Both balls fall from y = 3 through a box that spans -1 to 1. With radius 0.25 they enter at a
// centre height of 1.25 and leave at -1.25. The filter keeps the 5 of "hidden" from the phantom's
// 2, so one start and one stop are expected.
TEST(PhysicsQueryTest, APhantomsOverlapsStartAndStopOnceEach)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    auto* filter = new hkpGroupFilter;
    filter->disableCollisionsBetween(2, 5);
    world->setCollisionFilter(filter);
    filter->removeReference();
    auto* phantom = new hkpAabbPhantom({{-1.0f, -1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}, 2);
    OverlapLog log;
    phantom->addPhantomOverlapListener(&log);
    world->addPhantom(phantom);
    addBody(*world, new hkpSphereShape(0.25f), {0.0f, 3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, "ball");
    addBody(*world, new hkpSphereShape(0.25f), {0.5f, 3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 5, "hidden");
    bool seen = false;
    for (int i = 0; i < 45; ++i)
    {
        world->stepDeltaTime(kStep);
        // The result is latched, since the overlap has come and gone by the end of the loop. A
        // size of exactly 1 also shows that "hidden" is not listed.
        seen = seen || phantom->getOverlappingCollidables().size() == 1;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start ball", "stop ball"}));
    EXPECT_TRUE(phantom->getOverlappingCollidables().empty());

    hkpRigidBody* resting = addBody(*world, new hkpSphereShape(0.25f), {}, hkpMotion::MOTION_FIXED, 4, "resting");
    // No step runs from here on, so the start and the stop must be told by the calls themselves.
    // The shrunk box still holds the ball of radius 0.25, so the change ends no overlap.
    phantom->setAabb({{-0.5f, -0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}});
    world->removeEntity(resting);
    world->removePhantom(phantom);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start ball", "stop ball", "start resting", "stop resting"}));
    phantom->removeReference();
    world->removeReference();
}

// A phantom overlaps other phantoms too (a pond's volume meets an animal's proxy): one moving in
// starts an overlap, one leaving the world stops it; the filter keeps phantoms apart as it does bodies.
TEST(PhysicsQueryTest, APhantomOverlapsOtherPhantoms)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    auto* filter = new hkpGroupFilter;
    filter->disableCollisionsBetween(2, 5);
    world->setCollisionFilter(filter);
    filter->removeReference();
    auto* pond = new hkpAabbPhantom({{-1.0f, -1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}, 2);
    OverlapLog log;
    pond->addPhantomOverlapListener(&log);
    world->addPhantom(pond);
    auto* sphere = new hkpSphereShape(0.25f);
    hkTransform away = hkTransform::getIdentity();
    // At x = 5 the proxy is clear of the pond, whose box ends at 1; the later move to 0.5 brings
    // it inside.
    away.m_translation = {5.0f, 0.0f, 0.0f, 0.0f};
    auto* proxy = new hkpSimpleShapePhantom(sphere, away, 3);
    proxy->setName("proxy");
    // This one stands inside the pond's box from the start, so nothing but the filter keeps it out
    // of the log.
    auto* kept = new hkpSimpleShapePhantom(sphere, hkTransform::getIdentity(), 5);
    kept->setName("kept apart");
    sphere->removeReference();
    world->addPhantom(proxy);
    world->addPhantom(kept);
    world->stepDeltaTime(kStep);
    EXPECT_TRUE(log.lines.empty());
    proxy->setPosition({0.5f, 0.0f, 0.0f, 0.0f});
    world->stepDeltaTime(kStep);
    EXPECT_EQ(pond->getOverlappingCollidables().size(), 1u);
    // The proxy leaves while still overlapping, and its stop must come without another step.
    world->removePhantom(proxy);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start proxy", "stop proxy"}));
    EXPECT_TRUE(pond->getOverlappingCollidables().empty());
    for (hkpPhantom* phantom : {static_cast<hkpPhantom*>(pond), static_cast<hkpPhantom*>(kept)})
    {
        world->removePhantom(phantom);
        phantom->removeReference();
    }
    proxy->removeReference();
    world->removeReference();
}

// A shape phantom's box follows its shape when the shape grows in place, with the phantom unmoved.
TEST(PhysicsQueryTest, AShapePhantomsBoxFollowsItsShapeChangedInPlace)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    auto* pond = new hkpAabbPhantom({{-1.0f, -1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}, 2);
    world->addPhantom(pond);
    auto* sphere = new hkpSphereShape(0.25f);
    hkTransform beside = hkTransform::getIdentity();
    // The proxy's left edge is at 1.5 - 0.25 = 1.25, outside the pond's edge at 1. With radius 1
    // it reaches 1.5 - 1 = 0.5, and the boxes meet.
    beside.m_translation = {1.5f, 0.0f, 0.0f, 0.0f};
    auto* proxy = new hkpSimpleShapePhantom(sphere, beside, 3);
    world->addPhantom(proxy);
    world->stepDeltaTime(kStep);
    EXPECT_TRUE(pond->getOverlappingCollidables().empty());
    hkAabb box;
    proxy->calcAabb(box);
    EXPECT_FLOAT_EQ(box.m_min.x, 1.25f);
    // No call tells the phantom of the change, so calcAabb and the next step must work from the
    // shape as it is now. The test keeps its own hold on the sphere to be able to do this.
    sphere->setRadius(1.0f);
    proxy->calcAabb(box);
    EXPECT_FLOAT_EQ(box.m_min.x, 0.5f);
    world->stepDeltaTime(kStep);
    EXPECT_EQ(pond->getOverlappingCollidables().size(), 1u);
    sphere->removeReference();
    for (hkpPhantom* phantom : {static_cast<hkpPhantom*>(pond), static_cast<hkpPhantom*>(proxy)})
    {
        world->removePhantom(phantom);
        phantom->removeReference();
    }
    world->removeReference();
}

TEST(PhysicsQueryTest, ClosestPointsAndPenetrationsOfAShapePhantom)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    addBody(*world, new hkpBoxShape({0.5f, 0.5f, 0.5f, 0.0f}), {1.2f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 1,
            "box");
    auto* sphere = new hkpSphereShape(1.0f);
    auto* phantom = new hkpSimpleShapePhantom(sphere, hkTransform::getIdentity());
    sphere->removeReference();
    world->addPhantom(phantom);
    // The expected distances put the box's near face at x = 0.65, 0.05 closer than 1.2 - 0.5. The
    // sphere of radius 1 gives 0.65 - 1 = -0.35 at x = 0, and 0.65 + 0.4 - 1 = 0.05 at -0.4, which
    // is a closest point but no penetration. At -1 the gap of 0.65 is too wide to be reported.
    struct Case
    {
        hkReal x;
        bool closest;
        hkReal distance;
        bool penetrates;
    } const cases[] = {{0.0f, true, -0.35f, true}, {-0.4f, true, 0.05f, false}, {-1.0f, false, 0.0f, false}};
    for (Case const& c : cases)
    {
        phantom->setPosition({c.x, 0.0f, 0.0f, 0.0f});
        hkpClosestCdPointCollector closest;
        phantom->getClosestPoints(closest);
        ASSERT_EQ(closest.hasHit(), c.closest) << c.x;
        if (c.closest)
        {
            EXPECT_NEAR(closest.getHitContact().getDistance(), c.distance, 1e-3f) << c.x;
            // The normal points from the box, the second of the pair, back towards the phantom.
            EXPECT_NEAR(closest.getHitContact().getNormal().x, -1.0f, 1e-3f) << c.x;
            EXPECT_STREQ(closest.getHit().m_rootCollidableB->getOwner()->getName(), "box");
        }
        hkpAllCdBodyPairCollector penetrations;
        phantom->getPenetrations(penetrations);
        EXPECT_EQ(penetrations.getNumHits(), c.penetrates ? 1 : 0) << c.x;
    }
    world->removePhantom(phantom);
    phantom->removeReference();
    world->removeReference();
}

// A shape phantom's penetrations include the shape phantoms it overlaps and may meet, after the
// bodies; never itself, a box-only phantom or one the filter keeps apart.
TEST(PhysicsQueryTest, AShapePhantomPenetratesOtherShapePhantoms)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    auto* filter = new hkpGroupFilter;
    filter->disableCollisionsBetween(2, 5);
    world->setCollisionFilter(filter);
    filter->removeReference();
    addBody(*world, new hkpSphereShape(0.5f), {0.0f, -0.8f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 2, "ground");
    std::vector<hkpPhantom*> phantoms;
    // Remembers the phantom as well as adding it: the test keeps the creation hold, which the loop
    // at the end releases once the phantom is out of the world.
    auto addPhantom = [&](hkpPhantom* phantom, char const* name) {
        phantom->setName(name);
        world->addPhantom(phantom);
        phantoms.push_back(phantom);
        return phantom;
    };
    auto* sphere = new hkpSphereShape(0.5f);
    // Spheres of radius 0.5 overlap when their centres are less than 1 apart: "ground" at 0.8 and
    // "other" at 0.6 do, "apart" at 2 does not. "filtered" shares the place of "other", and "box
    // only" surrounds the asking phantom, so distance is not what leaves those two out.
    auto* asking = static_cast<hkpSimpleShapePhantom*>(
        addPhantom(new hkpSimpleShapePhantom(sphere, hkTransform::getIdentity(), 2), "asking"));
    hkTransform at = hkTransform::getIdentity();
    at.m_translation = {0.6f, 0.0f, 0.0f, 0.0f};
    addPhantom(new hkpSimpleShapePhantom(sphere, at, 2), "other");
    addPhantom(new hkpSimpleShapePhantom(sphere, at, 5), "filtered");
    at.m_translation = {2.0f, 0.0f, 0.0f, 0.0f};
    addPhantom(new hkpSimpleShapePhantom(sphere, at, 2), "apart");
    addPhantom(new hkpAabbPhantom({{-1.0f, -1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}, 2), "box only");
    sphere->removeReference();

    hkpAllCdBodyPairCollector all;
    asking->getPenetrations(all);
    std::vector<std::string> names;
    for (int i = 0; i < all.getNumHits(); ++i)
    {
        names.emplace_back(all.getHit(i).m_rootCollidableB->getOwner()->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ground", "other"}));
    for (hkpPhantom* phantom : phantoms)
    {
        world->removePhantom(phantom);
        phantom->removeReference();
    }
    world->removeReference();
}

TEST(PhysicsQueryTest, AWorldQueryLeavesOutTheAskingBodyAndStopsWhenTheCollectorHasEnough)
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBody* middle =
        addBody(*world, new hkpSphereShape(1.0f), {}, hkpMotion::MOTION_FIXED, 1, "middle");
    addBody(*world, new hkpSphereShape(0.5f), {1.2f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 1, "right");
    addBody(*world, new hkpSphereShape(0.5f), {-1.3f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 1, "left");

    hkpAllCdBodyPairCollector all;
    // The asking body is itself in this world, so two hits instead of three show that it is left
    // out. They come in the order the bodies were added.
    world->getPenetrations(middle->getCollidable(), *world->getCollisionInput(), all);
    ASSERT_EQ(all.getNumHits(), 2);
    EXPECT_STREQ(all.getHit(0).m_rootCollidableB->getOwner()->getName(), "right");
    EXPECT_STREQ(all.getHit(1).m_rootCollidableB->getOwner()->getName(), "left");

    // This collector has enough after one hit, so it ends with "right", the first body met above.
    hkpFirstCdBodyPairCollector first;
    world->getPenetrations(middle->getCollidable(), *world->getCollisionInput(), first);
    ASSERT_TRUE(first.hasHit());
    EXPECT_STREQ(first.getHit().m_rootCollidableB->getOwner()->getName(), "right");

    hkpAllCdPointCollector points;
    world->getClosestPoints(middle->getCollidable(), *world->getCollisionInput(), points);
    // Sorting puts the smallest distance first: 1.2 - 1 - 0.5 = -0.3 on the right, then 1.3 - 1 -
    // 0.5 = -0.2 on the left.
    points.sortHits();
    ASSERT_EQ(points.getNumHits(), 2);
    EXPECT_NEAR(points.getHit(0).m_contact.getDistance(), -0.3f, 1e-3f);
    EXPECT_NEAR(points.getHit(1).m_contact.getDistance(), -0.2f, 1e-3f);
    world->removeReference();
}
