// Ray casts through the physics world: which hits count, their order, and rays that cannot hit.
#include "physics/havok/ZKHavokWorldRayCast.h"
#include "physics/PhysicsTestSupport.h"
#include "physics/havok/ZKHavokEntityInBoundingBoxCollector.h"
#include "physics/havok/ZKHavokEntityInSphereCollector.h"
#include "physics/havok/ZKHavokEntityOverlapCollector.h"
#include "physics/havok/ZKHavokRayPickedBodyInfoCache.h"
#include "physkit/hkpCapsuleShape.h"

#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

namespace
{
ZKRayPickOutput RayCastTestHit(int kind, float fraction, ZKUVector3 normal = {})
{
    ZKRayPickOutput hit;
    hit.bodyKind = kind;
    hit.fraction = fraction;
    hit.normal = normal;
    return hit;
}
} // namespace

TEST(ZKHavokWorldRayCastOrder, MovableBeforeFixedFixedByFacingOtherwiseNearerFirst)
{
    using Out = ZKRayPickOutput;
    // The ray runs along +x, so a normal of (-1, 0, 0) gives a dot product of -1, facing it
    // squarely, and (0, 1, 0) gives 0. That is how the fixed hit at 0.8 comes before the one at
    // 0.2.
    ZKUVector3 const d(1.0f, 0.0f, 0.0f);
    struct Case
    {
        // The unequal pairs of the first two kinds appear in both orders, since a comparison that
        // answered true both ways would break the sort. The last case compares equal hits and must
        // give false.
        ZKRayPickOutput a, b;
        bool aFirst;
    };
    Case const cases[] = {
        {RayCastTestHit(Out::kBodyMovable, 0.9f), RayCastTestHit(Out::kBodyFixed, 0.1f), true},
        {RayCastTestHit(Out::kBodyFixed, 0.1f), RayCastTestHit(Out::kBodyMovable, 0.9f), false},
        // Two fixed: the one facing the ray more directly, even when farther.
        {RayCastTestHit(Out::kBodyFixed, 0.8f, {-1.0f, 0.0f, 0.0f}),
         RayCastTestHit(Out::kBodyFixed, 0.2f, {0.0f, 1.0f, 0.0f}), true},
        {RayCastTestHit(Out::kBodyFixed, 0.2f, {0.0f, 1.0f, 0.0f}),
         RayCastTestHit(Out::kBodyFixed, 0.8f, {-1.0f, 0.0f, 0.0f}), false},
        {RayCastTestHit(Out::kBodyOther, 0.3f), RayCastTestHit(Out::kBodyOther, 0.4f), true},
        {RayCastTestHit(Out::kBodyOther, 0.4f), RayCastTestHit(Out::kBodyOther, 0.4f), false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(ZKHavokWorldRayCast::sortsBefore(c.a, c.b, d), c.aFirst)
            << c.a.fraction << " " << c.b.fraction;
    }
    // A movable body, one of neither kind and a fixed one nearer than both: the order is a strict
    // weak ordering, so every arrangement sorts to one result.
    IZKWorldRayCast::Hits hits{RayCastTestHit(Out::kBodyFixed, 0.1f), RayCastTestHit(Out::kBodyOther, 0.5f),
                               RayCastTestHit(Out::kBodyMovable, 0.7f)};
    // Each turn shifts the list by one place, so the three turns sort from three different
    // starting orders.
    for (int turn = 0; turn < 3; ++turn)
    {
        std::rotate(hits.begin(), hits.begin() + 1, hits.end());
        // A copy is sorted, so that the next turn rotates the unsorted list and not the result.
        IZKWorldRayCast::Hits sorted = hits;
        ZKHavokWorldRayCast::sortOutput(sorted, d);
        EXPECT_EQ(sorted[0].bodyKind, Out::kBodyMovable);
        EXPECT_EQ(sorted[1].bodyKind, Out::kBodyOther);
        // The fixed hit comes last although its fraction, 0.1, is the smallest: the kind of body
        // counts before the distance.
        EXPECT_EQ(sorted[2].bodyKind, Out::kBodyFixed);
    }
}

TEST_F(PhysicsTest, ARayListsTheHitsOfEntitiesAndSurfacesInOrderAndDropsTheRest)
{
    IZKEntity& wall = spawn(50, "Wall");
    IZKEntity& ball = spawn(51, "Ball");
    ZKHavokWorldRayCast const rays(*mWorld.getWorld(), mManager);
    // Along +x: a fixed wall, a movable ball behind it, terrain with a surface type and no owner,
    // and a body with neither, which does not count.
    hkpRigidBody* const wallBody =
        addBox({2.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15, wall.getId());
    wallBody->addProperty(kFixedBodyProperty, hkpPropertyValue(100));
    hkpRigidBody* const ballBody =
        addSphere({5.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, ball.getId());
    // The body's motion is fixed, yet the hit is expected as movable: the kind comes from this
    // property and not from the motion type.
    ballBody->addProperty(kMovableBodyProperty, hkpPropertyValue(1));
    hkpRigidBody* const terrain =
        addBox({8.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    // A surface type is enough for a hit to count, even though no entity owns the body.
    terrain->addProperty(kSurfaceTypeProperty, hkpPropertyValue(2));
    addBox({11.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);

    IZKWorldRayCast::Hits hits;
    // The ray passes through four bodies and three are listed. By distance they would be wall,
    // ball, terrain; the sort puts the movable ball first, the terrain of neither kind next and
    // the fixed wall last.
    ASSERT_TRUE(rays.castRay(kCollisionLayerAll, {0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, &hits));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].entity.getGUID(), ball.getId());
    EXPECT_EQ(hits[0].bodyKind, ZKRayPickOutput::kBodyMovable);
    // The ball's centre is at 5 and its near side, with a radius of 0.5, at 4.5.
    EXPECT_NEAR(hits[0].position.x, 4.5f, 0.01f);
    // A GUID of 0 marks a hit without an entity, so callers must check for it before they look one
    // up.
    EXPECT_EQ(hits[1].entity.getGUID(), 0u);
    EXPECT_EQ(hits[1].surfaceType, 2u);
    EXPECT_EQ(hits[2].entity.getGUID(), wall.getId());
    EXPECT_EQ(hits[2].bodyKind, ZKRayPickOutput::kBodyFixed);

    // Only the body that does not count is hit: the cast answers true with an empty list.
    IZKWorldRayCast::Hits none;
    // The ray runs straight down at x = 11 and meets only the last box. A caller of this overload
    // must look at the list as well, since true does not promise an entry.
    EXPECT_TRUE(rays.castRay(kCollisionLayerAll, {11.0f, 5.0f, 0.0f}, {11.0f, -5.0f, 0.0f}, &none));
    EXPECT_TRUE(none.empty());
    ZKRayPickOutput nearest;
    // The overload for a single hit answers false on the same ray, because it has no counted hit
    // to hand out.
    EXPECT_FALSE(rays.castRay(kCollisionLayerAll, {11.0f, 5.0f, 0.0f}, {11.0f, -5.0f, 0.0f}, nearest));

    // The nearest hit, and its fraction and normal.
    ASSERT_TRUE(rays.castRay(kCollisionLayerAll, {0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, nearest));
    // This overload goes by distance alone: it gives the wall, which the sorted list put last.
    EXPECT_EQ(nearest.entity.getGUID(), wall.getId());
    float fraction = 0.0f;
    ZKUVector3 normal;
    // The wall's near side lies at 2 - 0.5 - 0.05 = 1.45 on a ray 20 long, which makes a fraction
    // of 0.0725.
    ASSERT_TRUE(rays.castRay(kCollisionLayerAll, {0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, fraction, normal));
    // The box keeps a shell of 0.05 round its half extents.
    EXPECT_NEAR(fraction, 1.45f / 20.0f, 0.002f);
    // The normal points back towards the start of the ray, against its direction.
    EXPECT_NEAR(normal.x, -1.0f, 0.01f);

    // A ray of zero length hits nothing and leaves the outputs alone.
    fraction = 7.0f;
    // The point lies inside the wall, so the false answer comes from the ray's missing length and
    // not from empty space. The 7 set above could not be a real fraction, so it would show any
    // write to the output.
    EXPECT_FALSE(rays.castRay(kCollisionLayerAll, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, fraction, normal));
    EXPECT_FLOAT_EQ(fraction, 7.0f);
    EXPECT_FALSE(rays.castRay(kCollisionLayerAll, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, &none));
}

TEST_F(PhysicsTest, SpheresAndBoxesCollectTheEntitiesTheyOverlapAndEmptyQueriesNothing)
{
    IZKEntity& near = spawn(70, "Near");
    IZKEntity& far = spawn(71, "Far");
    addSphere({0.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, near.getId());
    addSphere({0.0f, 0.0f, 0.8f, 0.0f}, hkpMotion::MOTION_FIXED, 4, near.getId());
    addSphere({10.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, far.getId());
    addSphere({5.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4);
    ZKHavokEntityInSphereCollector spheres(*mWorld.getWorld(), mManager);
    ZKHavokEntityInBoundingBoxCollector const boxes(*mWorld.getWorld(), mManager);

    // One entry per penetrating body of an entity; bodies without owner give none.
    ZKHavokEntityInCollidableCollector::EntityList found;
    // The query's centre is 1 away from the first sphere and about 1.28 from the second. Both are
    // less than the two radii together, 1 + 0.5, so the entity is listed twice. Callers that want
    // each entity once must remove the repeats.
    spheres.collectEntities({0.0f, 1.0f, 0.0f}, 1.0f, found, kCollisionLayerAll);
    EXPECT_EQ(found, (ZKHavokEntityInCollidableCollector::EntityList{&near, &near}));
    found.clear();
    // The second vector holds half extents: the box reaches from 4.5 to 10.5 along x. It takes in
    // the ownerless sphere at 5, which gives no entry, and the one at 10.
    boxes.collectEntities({7.5f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}, found, kCollisionLayerAll);
    EXPECT_EQ(found, (ZKHavokEntityInCollidableCollector::EntityList{&far}));

    // A sphere of radius 0, a box of size 0: nothing.
    found.clear();
    // Both empty queries are centred inside a body of Near, so they would find it if they were run
    // as ordinary ones.
    spheres.collectEntities({0.0f, 0.0f, 0.0f}, 0.0f, found, kCollisionLayerAll);
    // A height of 0.001 does not save the box: with no extent along x and z it still counts as
    // empty.
    boxes.collectEntities({0.0f, 0.0f, 0.0f}, {0.0f, 0.001f, 0.0f}, found, kCollisionLayerAll);
    EXPECT_TRUE(found.empty());

    // An entity whose physics component has no scene physics overlaps nothing.
    ZKHavokEntityOverlapCollector const overlaps(*mWorld.getWorld(), mManager);
    ZKEntityHandle handle(&near, &mManager);
    overlaps.collectEntities(handle, found, kCollisionLayerAll);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsTest, RepeatedRayCastsAllocateNothingOnceTheirListHasRoom)
{
    IZKEntity& wall = spawn(80, "Wall");
    for (int i = 0; i < 6; ++i)
    {
        // The walls stand at x = 2, 4, 6 and so on up to 12, all within the ray's length of 20, so
        // each cast has six hits to list.
        addBox({2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f, 0.0f},
               hkpMotion::MOTION_FIXED, 15, wall.getId());
    }
    ZKHavokWorldRayCast const rays(*mWorld.getWorld(), mManager);
    IZKWorldRayCast::Hits hits;
    // Room for eight is more than the six hits need, so the list itself never has to grow during
    // the casts.
    hits.reserve(8);
    ZKRayPickOutput nearest;
    float fraction = 0.0f;
    ZKUVector3 normal;
    ZKUVector3 const from(0.0f, 0.0f, 0.0f);
    ZKUVector3 const to(20.0f, 0.0f, 0.0f);
    // This first cast is left out of the count, so anything set up once on first use does not make
    // the test fail.
    rays.castRay(kCollisionLayerAll, from, to, &hits);
    // Two separate counts are taken, one from the engine's memory manager and one from the host's
    // allocator, because an allocation could go through either.
    std::pair<unsigned long, unsigned long> const engineBefore = memoryManagerUse();
    unsigned long const hostBefore = hostAllocations();
    for (int i = 0; i < 10; ++i)
    {
        // Emptying the list must keep its room, or the next cast would allocate again.
        hits.clear();
        ASSERT_TRUE(rays.castRay(kCollisionLayerAll, from, to, &hits));
        ASSERT_TRUE(rays.castRay(kCollisionLayerAll, from, to, nearest));
        ASSERT_TRUE(rays.castRay(kCollisionLayerAll, from, to, fraction, normal));
    }
    EXPECT_EQ(hits.size(), 6u);
    EXPECT_EQ(hostAllocations(), hostBefore);
    EXPECT_EQ(memoryManagerUse(), engineBefore);
}

TEST_F(PhysicsTest, RepeatedSphereQueriesAllocateNothingOnceWarmed)
{
    IZKEntity& crowd = spawn(85, "Crowd");
    // More bodies than the pair collector holds in place.
    for (int i = 0; i < 12; ++i)
    {
        // The centres run from 0 to 3.3 along x, and the query below reaches from -1.5 to 4.5, so
        // all twelve bodies lie within it.
        addSphere({0.3f * static_cast<float>(i), 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, crowd.getId());
    }
    ZKHavokEntityInSphereCollector spheres(*mWorld.getWorld(), mManager);
    ZKHavokEntityInCollidableCollector::EntityList found;
    // The warming query has the full number of hits, so the list and any storage kept by the
    // collector reach the size that the counted queries need.
    spheres.collectEntities({1.5f, 0.0f, 0.0f}, 3.0f, found, kCollisionLayerAll);
    ASSERT_EQ(found.size(), 12u);
    std::pair<unsigned long, unsigned long> const engineBefore = memoryManagerUse();
    unsigned long const hostBefore = hostAllocations();
    for (int i = 0; i < 10; ++i)
    {
        // The list is filled anew in each round, so the 12 checked after the loop are the hits of
        // the last query alone.
        found.clear();
        // The radius changes from query to query, as the tool plane's distance does.
        spheres.collectEntities({1.5f, 0.0f, 0.0f}, 3.0f + 0.01f * static_cast<float>(i), found,
                                kCollisionLayerAll);
    }
    EXPECT_EQ(found.size(), 12u);
    EXPECT_EQ(hostAllocations(), hostBefore);
    EXPECT_EQ(memoryManagerUse(), engineBefore);
}

TEST_F(PhysicsTest, ACasterWithACacheGivesEachHitTheRecordOfItsBodyUntilTheCacheIsEmptied)
{
    IZKEntity& animal = spawn(90, "Animal");
    // The segment runs from y = 0 to y = 1 with a radius of 0.3, so the height with both caps is 1
    // + 2 * 0.3 = 1.6, the value expected below.
    hkpRigidBody* const standing =
        addBody(new hkpCapsuleShape({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, 0.3f),
                {3.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, animal.getId());
    hkpRigidBody* const rolling =
        addSphere({6.0f, 0.5f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, animal.getId());
    // The cache is declared before the caster that is given its address, so it is destroyed after
    // it.
    ZKHavokRayPickedBodyInfoCache cache;
    ZKHavokWorldRayCast const rays(*mWorld.getWorld(), mManager, &cache);
    IZKWorldRayCast::Hits hits;
    ASSERT_TRUE(rays.castRay(kCollisionLayerAll, {0.0f, 0.5f, 0.0f}, {10.0f, 0.5f, 0.0f}, &hits));
    // Neither body was given a property for its kind, so the nearer one, the capsule at x = 3,
    // comes first.
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_NE(hits[0].bodyInfo, nullptr);
    EXPECT_EQ(hits[0].bodyInfo->getRigidBody(), standing);
    EXPECT_NEAR(hits[0].bodyInfo->calculateHeight(), 1.6f, 1e-4f);
    ASSERT_NE(hits[1].bodyInfo, nullptr);
    EXPECT_EQ(hits[1].bodyInfo->getRigidBody(), rolling);
    // A sphere has no height to give, and -1 says so. Callers have to test for it before they use
    // the value as a length.
    EXPECT_FLOAT_EQ(hits[1].bodyInfo->calculateHeight(), -1.0f);
    ZKUVector3 position;
    hits[1].bodyInfo->calculatePosition(position);
    EXPECT_FLOAT_EQ(position.x, 6.0f);
    // Both bodies belong to one entity and still have a record each: records go by body, not by
    // entity.
    EXPECT_EQ(cache.size(), 2u);
    // The hits above still hold their record pointers, and they are good only until this call, so
    // nothing below reads them.
    cache.emptyCache();
    EXPECT_EQ(cache.size(), 0u);
    // Without a cache there is no record.
    ZKRayPickOutput nearest;
    // This caster is made without a cache on the same world and ray, so the null record can only
    // come from the missing cache.
    ASSERT_TRUE(ZKHavokWorldRayCast(*mWorld.getWorld(), mManager)
                    .castRay(kCollisionLayerAll, {0.0f, 0.5f, 0.0f}, {10.0f, 0.5f, 0.0f}, nearest));
    EXPECT_EQ(nearest.bodyInfo, nullptr);
}
