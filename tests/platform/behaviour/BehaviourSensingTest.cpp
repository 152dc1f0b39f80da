/*
 * Places fixed bodies in a world and checks three ways of sensing them: a ray, a closest-point
 * query around a sphere, and a search for named local frames. The bodies are shared through the
 * fixture and owned by its world. Every query is also tried where it must find nothing, such as
 * too short a reach or no world at all.
 */
#include "behaviour/hkbClosestLocalFrameCollector.h"
#include "behaviour/hkbDefaultRaycastInterface.h"
#include "behaviour/hkbSensingUtils.h"
#include "physkit/hkSimpleLocalFrame.h"
#include "physkit/hkpAllCdPointCollector.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Takes over the caller's reference to the shape. The returned pointer is borrowed: once the local
// reference is dropped, the world keeps the body alive.
hkpRigidBody* addBehaviourSensingBody(hkpWorld& world, hkpShape* shape, hkVector4 position)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = position;
    info.m_motionType = hkpMotion::MOTION_FIXED;
    auto* body = new hkpRigidBody(info);
    shape->removeReference();
    world.addEntity(body);
    body->removeReference();
    return body;
}

// A floor (its top at y = 0) and two posts: one 1 m from the origin, one 5 m away.
class BehaviourSensingTest : public ::testing::Test
{
protected:
    BehaviourSensingTest()
    {
        // The half height is 0.5 and the centre lies at y = -0.5, which puts the top at 0.
        floor = addBehaviourSensingBody(*world, new hkpBoxShape({10.0f, 0.5f, 10.0f, 0.0f}), {0.0f, -0.5f, 0.0f, 0.0f});
        nearPost = addBehaviourSensingBody(*world, new hkpSphereShape(0.25f), {1.0f, 1.0f, 0.0f, 0.0f});
        farPost = addBehaviourSensingBody(*world, new hkpSphereShape(0.25f), {5.0f, 1.0f, 0.0f, 0.0f});
    }
    ~BehaviourSensingTest() override { world->removeReference(); }

    // Created before the constructor's body runs, which already adds bodies to it.
    hkpWorld* world = new hkpWorld(hkpWorldCinfo());
    hkpRigidBody* floor;
    hkpRigidBody* nearPost;
    hkpRigidBody* farPost;
};
} // namespace

TEST_F(BehaviourSensingTest, RaysFindTheFloorBelowAndNothingWithoutAWorld)
{
    hkbDefaultRaycastInterface rays(world);
    hkReal fraction = std::numeric_limits<hkReal>::max();
    hkVector4 normal;
    // At x = -3 the ray stays clear of both posts. It runs from y = 1 to y = -1 and meets the
    // floor halfway, at fraction 0.5.
    ASSERT_TRUE(rays.castRay({-3.0f, 1.0f, 0.0f, 0.0f}, {-3.0f, -1.0f, 0.0f, 0.0f}, 0, fraction, normal));
    // The box wears the kit's convex margin above its top.
    EXPECT_NEAR(fraction, 0.5f, 0.03f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-3f);
    // This ray ends at y = 2, above the floor, so a surface beyond its end must not count.
    EXPECT_FALSE(rays.castRay({-3.0f, 3.0f, 0.0f, 0.0f}, {-3.0f, 2.0f, 0.0f, 0.0f}, 0, fraction, normal));
    hkbDefaultRaycastInterface none(nullptr);
    EXPECT_FALSE(none.castRay({-3.0f, 1.0f, 0.0f, 0.0f}, {-3.0f, -1.0f, 0.0f, 0.0f}, 0, fraction, normal));
}

TEST_F(BehaviourSensingTest, SphereQueryReachesTheBodiesWithinItsRadius)
{
    hkpAllCdPointCollector collector;
    // The surface of the near post is 0.75 m from the centre and that of the far post 4.75 m,
    // against a reach of 2 m. The floor, 1 m below, is in reach as well, so the loop looks for
    // particular bodies instead of counting hits.
    hkbSensingUtils::getClosestPointsToSphere(world, {0.0f, 1.0f, 0.0f, 0.0f}, 0.001f, 2.0f - 0.001f, collector);
    bool sawNear = false;
    bool sawFar = false;
    for (int i = 0; i < collector.getNumHits(); ++i)
    {
        sawNear |= collector.getHit(i).m_rootCollidableB == nearPost->getCollidable();
        sawFar |= collector.getHit(i).m_rootCollidableB == farPost->getCollidable();
    }
    EXPECT_TRUE(sawNear);
    EXPECT_FALSE(sawFar);
    collector.reset();
    // A negative distance and a missing world must both add nothing to the collector that was just
    // emptied.
    hkbSensingUtils::getClosestPointsToSphere(world, {0.0f, 1.0f, 0.0f, 0.0f}, 0.001f, -1.0f, collector);
    hkbSensingUtils::getClosestPointsToSphere(nullptr, {0.0f, 1.0f, 0.0f, 0.0f}, 0.001f, 1.0f, collector);
    EXPECT_EQ(collector.getNumHits(), 0);
}

TEST_F(BehaviourSensingTest, ClosestNamedFrameWithinTheRadiusWins)
{
    // Hangs a named frame under a root frame, so the search has to descend into children to find
    // it. The handle sits the given height above the body's centre.
    auto frameOn = [](hkpRigidBody* body, char const* name, hkReal up) {
        auto* root = new hkSimpleLocalFrame();
        root->setName("root");
        auto* handle = new hkSimpleLocalFrame();
        handle->setName(name);
        hkTransform t;
        t.setTranslation({0.0f, up, 0.0f, 0.0f});
        handle->setTransform(t);
        root->addChildFrame(handle);
        handle->removeReference();
        body->setLocalFrame(root);
        root->removeReference();
    };
    frameOn(nearPost, "Handle", 0.5f);
    frameOn(farPost, "Handle", 0.0f);
    // This frame lies at the origin, 1 m from the search point and nearer than either handle, so
    // only its name rules it out.
    frameOn(floor, "Other", 0.5f);
    hkbClosestLocalFrameCollector collector("Handle", {0.0f, 1.0f, 0.0f, 0.0f}, 10.0f);
    // The far post comes before the near one, so the collector has to replace a hit it already
    // holds.
    for (hkpRigidBody* body : {floor, farPost, nearPost})
        collector.visit(body);
    ASSERT_TRUE(collector.hasHit());
    EXPECT_EQ(collector.getBody(), nearPost);
    // The near handle is at (1, 1.5, 0), which is 1 across and 0.5 up from the search point: the
    // square root of 1 + 0.25, about 1.118.
    EXPECT_NEAR(collector.getDistance(), std::sqrt(1.25f), 1e-4f);

    hkbClosestLocalFrameCollector tooFar("Handle", {0.0f, 1.0f, 0.0f, 0.0f}, 0.5f);
    tooFar.visit(nearPost);
    EXPECT_FALSE(tooFar.hasHit());
}
