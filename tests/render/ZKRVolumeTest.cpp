/*
 * Exercises the bounding volumes against hand-worked geometry: merging, overlap, distance, segment
 * hits and transforms for boxes and spheres, then point clouds and the collision result. Between a
 * box and a sphere, the box hands the question to the sphere, which compares its radius with the
 * other volume's distance; touching counts as meeting. Combining and transforming change a volume
 * in place, so the order of calls in a test matters.
 */
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "render/ZKRAABox.h"
#include "render/ZKRCapsule.h"
#include "render/ZKRCollisionResult.h"
#include "render/ZKROBox.h"
#include "render/ZKRPointCloud.h"
#include "render/ZKRSphere.h"

#include <gtest/gtest.h>

namespace
{
void expectVector(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The three sizes are full widths, so 2 gives corners one unit either side of the centre.
ZKRAABox unitBoxAt(ZKUVector3 const& centre)
{
    return ZKRAABox(centre, 2.0f, 2.0f, 2.0f);
}
} // namespace

TEST(ZKRAABoxTest, EmptyBoxesNeverWidenAndOtherKindsAreRefused)
{
    EXPECT_TRUE(ZKRAABox().isEmpty());
    ZKRAABox const zeroSized({5.0f, 5.0f, 5.0f}, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(zeroSized.isEmpty());

    ZKRAABox box = unitBoxAt({0.0f, 0.0f, 0.0f});
    // Widening to the point (5, 5, 5) would move the maximum corner; a box without volume adds
    // nothing.
    box.combine(&zeroSized);
    expectVector(box.getMinPoint(), {-1.0f, -1.0f, -1.0f});
    expectVector(box.getMaxPoint(), {1.0f, 1.0f, 1.0f});

    ZKRAABox empty;
    ZKRAABox const a({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 5.0f});
    empty.combine(&a);
    expectVector(empty.getMinPoint(), a.getMinPoint());
    expectVector(empty.getMaxPoint(), a.getMaxPoint());

    ZKRSphere const sphere({10.0f, 0.0f, 0.0f}, 1.0f);
    // Had the sphere been merged, the maximum x would be 11. A volume of another kind leaves the
    // receiver as it was, in both directions.
    box.combine(&sphere);
    expectVector(box.getMaxPoint(), {1.0f, 1.0f, 1.0f});
    ZKRSphere sphereCopy = sphere;
    sphereCopy.combine(&a);
    EXPECT_EQ(sphereCopy.getRadius(), 1.0f);

    box.combine(&a);
    expectVector(box.getMinPoint(), {-1.0f, -1.0f, -1.0f});
    expectVector(box.getMaxPoint(), {4.0f, 6.0f, 5.0f});
}

TEST(ZKRAABoxTest, BoxesMeetOnlyThroughEachOthersCorners)
{
    ZKRAABox const wide({0.0f, 0.0f, 0.0f}, 10.0f, 1.0f, 1.0f);
    ZKRAABox const tall({0.0f, 0.0f, 0.0f}, 1.0f, 10.0f, 0.5f);
    EXPECT_FALSE(wide.intersect(tall)) << "a plus sign shares no corner";
    EXPECT_TRUE(unitBoxAt({0.0f, 0.0f, 0.0f}).intersect(unitBoxAt({1.5f, 1.5f, 1.5f})));
    EXPECT_FALSE(unitBoxAt({0.0f, 0.0f, 0.0f}).intersect(unitBoxAt({3.0f, 0.0f, 0.0f})));
}

TEST(ZKRAABoxTest, PointsOnTheSurfaceAreInsideAtDistanceZero)
{
    ZKRAABox const box = unitBoxAt({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(box.isInside({1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(box.dist({1.0f, 0.5f, 0.0f}), 0.0f);
    EXPECT_FALSE(box.isInside({1.01f, 0.0f, 0.0f}));
    // The point is 3 past the face in x and 4 in y, which gives 5.
    EXPECT_NEAR(box.dist({4.0f, 5.0f, 0.0f}), 5.0f, 1e-4f);
}

TEST(ZKRAABoxTest, SegmentsReportTheNearerFaceAndMissesLeaveTheDistance)
{
    ZKRAABox const box = unitBoxAt({5.0f, 0.0f, 0.0f});
    float distance = -7.0f;
    // A segment is a start and a direction. The box spans x 4 to 6, so the hit is at length 4, not
    // at the fraction 0.4; coming from x 10, the face at 6 is also 4 away.
    EXPECT_TRUE(box.intersect(ZKULineSegment({0.0f, 0.2f, 0.3f}, {10.0f, 0.0f, 0.0f}), distance));
    EXPECT_NEAR(distance, 4.0f, 1e-4f);
    EXPECT_TRUE(box.intersect(ZKULineSegment({10.0f, 0.2f, 0.3f}, {-10.0f, 0.0f, 0.0f}), distance));
    EXPECT_NEAR(distance, 4.0f, 1e-4f);

    distance = -7.0f;
    EXPECT_FALSE(box.intersect(ZKULineSegment({0.0f, 3.0f, 0.0f}, {10.0f, 0.0f, 0.0f}), distance));
    // The output keeps its old value on a miss, so callers must go by the returned bool.
    EXPECT_EQ(distance, -7.0f);
}

TEST(ZKRAABoxTest, CornersEdgesAndConstruction)
{
    ZKRAABox const box({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f});
    ZKUVector3 corners[8];
    box.getPoints(corners);
    expectVector(corners[0], box.getMaxPoint());
    expectVector(corners[7], box.getMinPoint());
    // An index bit that is set picks the minimum on one axis; bit 0 is x, so corner 1 is (0, 2,
    // 3).
    expectVector(corners[1], {0.0f, 2.0f, 3.0f});

    unsigned int edges[12][2];
    ZKRAABox::getSegmentsIndices(edges);
    for (auto const& edge : edges)
    {
        // Corners that differ in one axis differ in one index bit, so their XOR is 1, 2 or 4.
        int const differing =
            ((edge[0] ^ edge[1]) == 1) + ((edge[0] ^ edge[1]) == 2) + ((edge[0] ^ edge[1]) == 4);
        EXPECT_EQ(differing, 1) << "each edge changes one axis";
    }

    ZKUVector3 const points[] = {{1.0f, -2.0f, 0.0f}, {-1.0f, 4.0f, 2.0f}, {0.0f, 0.0f, -3.0f}};
    ZKRAABox const around(points, 3);
    expectVector(around.getMinPoint(), {-1.0f, -2.0f, -3.0f});
    expectVector(around.getMaxPoint(), {1.0f, 4.0f, 2.0f});
    EXPECT_TRUE(ZKRAABox(points, 0).isEmpty()) << "no points gives the default box";
    EXPECT_TRUE(ZKRAABox(nullptr, 3).isEmpty());
}

TEST(ZKRAABoxTest, TransformedBoxesHoldTheirMovedCorners)
{
    ZKUTransform turn;
    turn.set(1.5707964f, ZKUVector3::kVectorAxisZ);
    turn.setTranslation({10.0f, 0.0f, 0.0f});
    ZKRAABox box({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f});
    // The turn maps (x, y) to (-y, x): y 0 to 1 becomes x -1 to 0, shifted to 9 to 10, and x 0 to
    // 2 becomes y 0 to 2.
    box.applyTransform(turn);
    expectVector(box.getMinPoint(), {9.0f, 0.0f, 0.0f});
    expectVector(box.getMaxPoint(), {10.0f, 2.0f, 1.0f});
}

TEST(ZKRSphereTest, BestFitCombinations)
{
    struct Case
    {
        ZKRSphere a;
        ZKRSphere b;
        ZKUVector3 centre;
        float radius;
    };
    // Centres 0.005 apart count as the same, so the first centre stays with the larger radius.
    // Separate spheres span x -1 to 5, giving centre 2 and radius 3. A sphere inside the other
    // adds nothing, and a default sphere takes on the other one.
    Case const cases[] = {
        {ZKRSphere({0.0f, 0.0f, 0.0f}, 1.0f),
         ZKRSphere({0.005f, 0.0f, 0.0f}, 2.0f),
         {0.0f, 0.0f, 0.0f},
         2.0f},
        {ZKRSphere({0.0f, 0.0f, 0.0f}, 1.0f), ZKRSphere({4.0f, 0.0f, 0.0f}, 1.0f), {2.0f, 0.0f, 0.0f}, 3.0f},
        {ZKRSphere({1.0f, 0.0f, 0.0f}, 1.0f), ZKRSphere({0.0f, 0.0f, 0.0f}, 5.0f), {0.0f, 0.0f, 0.0f}, 5.0f},
        {ZKRSphere({0.0f, 0.0f, 0.0f}, 5.0f), ZKRSphere({1.0f, 0.0f, 0.0f}, 1.0f), {0.0f, 0.0f, 0.0f}, 5.0f},
        {ZKRSphere(), ZKRSphere({3.0f, 0.0f, 0.0f}, 1.0f), {3.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (Case const& c : cases)
    {
        ZKRSphere sphere = c.a;
        sphere.combine(&c.b);
        expectVector(sphere.getPos(), c.centre);
        EXPECT_NEAR(sphere.getRadius(), c.radius, 1e-4f);
    }
}

TEST(ZKRSphereTest, ScaleGrowsTheRadiusByTheLargestAxis)
{
    ZKUTransform scale;
    float const position[] = {1.0f, 2.0f, 3.0f};
    float const angles[] = {0.0f, 0.0f, 0.0f};
    float const factors[] = {1.0f, 3.0f, 2.0f};
    scale.set(position, angles, factors);
    ZKRSphere sphere({1.0f, 1.0f, 1.0f}, 2.0f);
    sphere.applyTransform(scale);
    // The radius grows by the largest factor, 2 * 3; the centre scales per axis and then shifts,
    // so y is 1 * 3 + 2 = 5.
    EXPECT_NEAR(sphere.getRadius(), 6.0f, 1e-4f);
    expectVector(sphere.getPos(), {2.0f, 5.0f, 5.0f});
}

TEST(ZKRSphereTest, SpheresTestEveryOtherVolumeByItsDistance)
{
    ZKRSphere const sphere({0.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(sphere.intersect(ZKRSphere({2.0f, 0.0f, 0.0f}, 1.0f)));
    EXPECT_FALSE(sphere.intersect(ZKRSphere({2.1f, 0.0f, 0.0f}, 1.0f)));
    EXPECT_TRUE(sphere.intersect(unitBoxAt({2.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(unitBoxAt({2.0f, 0.0f, 0.0f}).intersect(sphere)) << "the box asks the sphere";
    EXPECT_FALSE(sphere.intersect(unitBoxAt({2.5f, 0.0f, 0.0f})));

    // The axis runs along x = 3, so it is 3 from the first sphere's centre, within 1 + 2.5, and 4
    // from the second's, beyond it.
    ZKRCapsule const capsule(ZKULineSegment({3.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 0.0f}), 2.5f);
    EXPECT_TRUE(sphere.intersect(capsule));
    EXPECT_FALSE(ZKRSphere({-1.0f, 0.0f, 0.0f}, 1.0f).intersect(capsule));

    // An oriented box 2 units from the world origin along x, turned a quarter about z: the world
    // origin lies 2 units along the box's own y.
    ZKUMatrix const worldToBox(0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                               2.0f, 0.0f, 1.0f);
    // The sizes are half extents: 2 - 0.5 leaves 1.5, more than the radius, while 1.5 along y
    // leaves only 0.5.
    ZKROBox const oriented(worldToBox, {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(oriented.dist({0.0f, 0.0f, 0.0f}), 1.5f, 1e-4f);
    EXPECT_TRUE(sphere.intersect(ZKROBox(worldToBox, {0.5f, 1.5f, 0.5f})));
    EXPECT_FALSE(sphere.intersect(oriented));
}

TEST(ZKRPointCloudTest, MediansFramesAndCentres)
{
    ZKRPointCloud cloud;
    EXPECT_EQ(cloud.getGeoMedian(ZKUVector3::kVectorAxisX), 0.0f);

    ZKRAABox const box({1.0f, 2.0f, 3.0f}, 2.0f, 4.0f, 6.0f);
    cloud = box;
    ASSERT_EQ(cloud.getPoints().size(), 8u);
    expectVector(cloud.getCenter(ZKUVector3::kVectorAxisY), box.getPos());
    EXPECT_NEAR(cloud.getGeoMedian(ZKUVector3::kVectorAxisZ), 3.0f, 1e-4f);

    ZKUTransform moved;
    moved.setTranslation({10.0f, 0.0f, 0.0f});
    cloud.reset();
    cloud.applyTransform(moved);
    // Takes a world point and stores it in the cloud's own frame, so x 10 becomes 0 under the
    // shift of 10. Baking moves the points to world space and resets the transform, which keeps
    // their world positions.
    cloud.grow({10.0f, 1.0f, 0.0f});
    expectVector(cloud.getPoints()[0], {0.0f, 1.0f, 0.0f});
    cloud.bakeTransform();
    expectVector(cloud.getPoints()[0], {10.0f, 1.0f, 0.0f});
    expectVector(cloud.getTransform().getTranslation(), {0.0f, 0.0f, 0.0f});
}

TEST(ZKRCollisionResultTest, AFreshResultWantsOnlyTheDistanceAndCopiesWhatBothWant)
{
    ZKRCollisionResult result;
    // The largest finite float, so a real hit is nearer. The distance has storage from the start,
    // while the normal is wanted only once the caller supplies a pointer.
    EXPECT_EQ(*result.mpDistance, 3.4028235e38f);
    EXPECT_FALSE(result.hasCollisionInfo());
    ZKUVector3 normal;
    result.mpNormal = &normal;
    EXPECT_TRUE(result.hasCollisionInfo());

    ZKRCollisionResult hit;
    ZKUVector3 hitNormal{0.0f, 1.0f, 0.0f};
    ZKUVector2 hitCoord{0.5f, 0.5f};
    hit.mpNormal = &hitNormal;
    hit.mpTexCoord0 = &hitCoord;
    *hit.mpDistance = 2.0f;
    // Copies only where both sides have a pointer: the normal is written into the caller's vector,
    // and the texture coordinate is skipped as result has nowhere to put it.
    result.copyResult(hit);
    EXPECT_EQ(*result.mpDistance, 2.0f);
    EXPECT_EQ(normal, hitNormal);
    EXPECT_EQ(result.mpTexCoord0, nullptr);
}
