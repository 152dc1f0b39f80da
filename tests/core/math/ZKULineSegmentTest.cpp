/*
 * Checks a segment stored as an origin and a delta: its closest point, its hits on triangles and
 * quads, and its conversion into a model's space. Hit results are distances along the segment, not
 * fractions of the delta, and a hit beyond the segment's end is rejected. Triangle hits also yield
 * one weight per corner, in the order the corners were passed.
 */
#include "MathTestUtil.h"

#include "core/math/ZKULineSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
TEST(ZKULineSegmentTest, ConstructionAndClosestPoint)
{
    ZKULineSegment const s({1, 0, 0}, {0, 0, 4});
    EXPECT_TRUE(VectorNear(s.getDirection(), {0, 0, 1}, 1e-6f));
    EXPECT_NEAR(s.length(), 4.0f, 1e-6f);

    struct Case
    {
        ZKUVector3 p;
        // The projection onto the segment is clamped to its ends: z = -2 gives the origin and z =
        // 9 gives the end at z = 4.
        ZKUVector3 closest;
    } const cases[] = {
        {{3, 0, -2}, {1, 0, 0}},
        {{1, 5, 9}, {1, 0, 4}},
        {{4, 0, 1}, {1, 0, 1}},
    };
    for (Case const& c : cases)
    {
        ZKUVector3 closest;
        s.getClosestPoint(c.p, closest);
        EXPECT_TRUE(VectorNear(closest, c.closest, 1e-6f));
    }
    EXPECT_NEAR(s.dist({4, 0, 1}), 3.0f, 1e-5f);
    // The closest point is the end (1, 0, 4), leaving an offset of (0, 3, 4) and so a distance of
    // 5.
    EXPECT_NEAR(s.dist({1, 3, 8}), 5.0f, 1e-5f);

    // A default segment has zero length, so the closest point must be its origin rather than the
    // result of a division by the length. Starting closest at (9, 9, 9) proves that it is written.
    ZKULineSegment const point;
    ZKUVector3 closest(9, 9, 9);
    point.getClosestPoint({1, 2, 3}, closest);
    EXPECT_EQ(closest, ZKUVector3());
    EXPECT_EQ(point.length(), 0.0f);
}

TEST(ZKULineSegmentTest, IntersectTriangle)
{
    ZKUVector3 const a(0, 0, 0);
    ZKUVector3 const b(2, 0, 0);
    ZKUVector3 const c(0, 0, 2);
    struct Case
    {
        char const* name;
        ZKUVector3 origin;
        ZKUVector3 delta;
        bool hit;
        float t;
        // The weights rebuild the hit point from a, b and c: (0.5, 0, 0.5) is 0.5 a + 0.25 b +
        // 0.25 c. Both faces count as hits, and so do corners, but a segment lying in the plane
        // does not.
        ZKUVector3 weights;
    } const cases[] = {
        {"from above", {0.5f, 1, 0.5f}, {0, -2, 0}, true, 1.0f, {0.5f, 0.25f, 0.25f}},
        {"from below", {0.5f, -1, 0.5f}, {0, 2, 0}, true, 1.0f, {0.5f, 0.25f, 0.25f}},
        {"t is a distance", {1, 1, 0}, {0, -4, 0}, true, 1.0f, {0.5f, 0.5f, 0}},
        {"on a corner", {0, 1, 2}, {0, -1, 0}, true, 1.0f, {0, 0, 1}},
        {"stops short", {0.5f, 1, 0.5f}, {0, -0.9f, 0}, false, 0, {}},
        {"points away", {0.5f, 1, 0.5f}, {0, 2, 0}, false, 0, {}},
        {"outside", {1.5f, 1, 1.5f}, {0, -2, 0}, false, 0, {}},
        {"in the plane", {-1, 0, 0.5f}, {4, 0, 0}, false, 0, {}},
    };
    for (Case const& k : cases)
    {
        float t = -1.0f;
        ZKUVector3 weights;
        EXPECT_EQ(ZKULineSegment(k.origin, k.delta).intersectTri(a, b, c, &t, &weights), k.hit) << k.name;
        if (k.hit)
        {
            EXPECT_NEAR(t, k.t, 1e-5f) << k.name;
            EXPECT_TRUE(VectorNear(weights, k.weights, 1e-5f)) << k.name;
        }
    }
    ZKULineSegment const down({0.5f, 1, 0.5f}, {0, -2, 0});
    EXPECT_TRUE(down.intersectTri(a, b, c, nullptr, nullptr));
    // The third corner lies on the line through a and b, so the triangle has no area and no usable
    // normal.
    EXPECT_FALSE(down.intersectTri(a, b, {4, 0, 0}, nullptr, nullptr)) << "degenerate triangle";
}

TEST(ZKULineSegmentTest, WeightsOfAWallTriangle)
{
    // A triangle in the plane x = 1 has no extent in x.
    ZKUVector3 weights;
    float t = 0.0f;
    // The hit is (1, 0.5, 0.5), so the weights have to be solved from y and z; dividing by an
    // extent in x would divide by zero.
    EXPECT_TRUE(ZKULineSegment({0, 0.5f, 0.5f}, {2, 0, 0})
                    .intersectTri({1, 0, 0}, {1, 2, 0}, {1, 0, 2}, &t, &weights));
    EXPECT_NEAR(t, 1.0f, 1e-6f);
    EXPECT_TRUE(VectorNear(weights, {0.5f, 0.25f, 0.25f}, 1e-6f));
}

TEST(ZKULineSegmentTest, IntersectQuadTriesBothHalves)
{
    ZKUVector3 const a(0, 0, 0);
    ZKUVector3 const b(2, 0, 0);
    ZKUVector3 const c(2, 0, 2);
    ZKUVector3 const d(0, 0, 2);
    float t = -1.0f;
    // Seen from diagonal b-d, this hit at (0.5, 0.5) is on the side of a and the next, at (1.5,
    // 1.5), on the side of c, so testing just one of those halves would miss one of them. The drop
    // from y = 2 also shows that t is a distance, since the delta is 3 long.
    EXPECT_TRUE(ZKULineSegment({0.5f, 2, 0.5f}, {0, -3, 0}).intersectQuad(a, b, c, d, &t));
    EXPECT_NEAR(t, 2.0f, 1e-6f);
    EXPECT_TRUE(ZKULineSegment({1.5f, 1, 1.5f}, {0, -3, 0}).intersectQuad(a, b, c, d, &t));
    EXPECT_NEAR(t, 1.0f, 1e-6f);
    EXPECT_FALSE(ZKULineSegment({2.5f, 1, 1.5f}, {0, -3, 0}).intersectQuad(a, b, c, d, &t));
}

TEST(ZKULineSegmentTest, ConvertToModelSpace)
{
    float const position[3] = {10, 0, 0};
    float const angles[3] = {0, std::numbers::pi_v<float> / 2, 0};
    float const scale[3] = {2, 2, 2};
    ZKUTransform world;
    world.set(position, angles, scale);
    // The segment is built by moving a known local one into the world, so the conversion must give
    // back those numbers. Translation affects the origin alone, while the world delta (0, 2, 0)
    // must lose the scale of 2 again.
    ZKULineSegment const inWorld(world.transformPosition({1, 0, 0}), world.transformDirection({0, 1, 0}));
    ZKULineSegment local;
    inWorld.convertToModelSpace(world, local);
    EXPECT_TRUE(VectorNear(local.getOrigin(), {1, 0, 0}));
    EXPECT_TRUE(VectorNear(local.getDelta(), {0, 1, 0}));
    EXPECT_TRUE(VectorNear(local.getDirection(), {0, 1, 0}));
}
} // namespace
