/*
 * Checks planes of the form normal . p + d = 0: how they are normalised, where a segment meets
 * one, and where three of them meet. The setter divides all four coefficients by the normal's
 * length, so signed distances come out in plain units. Degenerate input is covered as well,
 * including normals that are too short and sets of planes without a single common point.
 */
#include "MathTestUtil.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUPlane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
ZKUPlane makePlane(float a, float b, float c, float d)
{
    ZKUPlane plane;
    // The last argument is the smallest length the normal is divided by, which avoids a division
    // by zero.
    plane.set(a, b, c, d, 0.0001f);
    return plane;
}

TEST(ZKUPlaneTest, ConstructionNormalisesTheNormal)
{
    ZKUPlane const byDefault;
    EXPECT_EQ(byDefault.getNormal(), ZKUVector3(1, 0, 0));
    EXPECT_EQ(byDefault.getD(), 0.0f);

    // A normal that is not of unit length still gives the plane through the point.
    ZKUPlane const throughPoint({3, 2, -1}, {0, 5, 0});
    EXPECT_TRUE(VectorNear(throughPoint.getNormal(), {0, 1, 0}, 1e-6f));
    EXPECT_NEAR(throughPoint.signedDist({3, 2, -1}), 0.0f, 1e-6f);
    EXPECT_NEAR(throughPoint.signedDist({0, 5, 0}), 3.0f, 1e-6f);

    ZKUPlane const scaled = makePlane(0, 2, 0, -4);
    EXPECT_TRUE(VectorNear(scaled.getNormal(), {0, 1, 0}, 1e-6f));
    // The normal's length is 2, so d becomes -4 / 2 = -2; scaling the normal alone would move the
    // plane.
    EXPECT_NEAR(scaled.getD(), -2.0f, 1e-6f);

    // Too short a normal is divided by the minimum length instead.
    ZKUPlane degenerate;
    degenerate.set(0, 0, 0, 5, 0.5f);
    EXPECT_EQ(degenerate.getNormal(), ZKUVector3());
    // The length 0 is replaced by 0.5, so d becomes 5 / 0.5 = 10 while the normal stays zero.
    EXPECT_FLOAT_EQ(degenerate.getD(), 10.0f);
}

TEST(ZKUPlaneTest, IntersectSegment)
{
    ZKUPlane const ground({0, 0, 0}, {0, 1, 0});
    struct Case
    {
        ZKUVector3 origin;
        ZKUVector3 delta;
        bool hit;
        // A hit gives the distance travelled, so a diagonal step down from height 1 gives sqrt(2).
        // Ends close to the plane count as touching: stopping 0.003 above it hits at 2.997, and
        // starting 0.005 above it hits at 0 even when moving away. Stopping 0.1 above it misses.
        float t;
    } const cases[] = {
        {{0, 1, 0}, {0, -2, 0}, true, 1.0f},
        {{0, -1, 0}, {0, 4, 0}, true, 1.0f},
        {{0, 1, 0}, {2, -2, 0}, true, std::sqrt(2.0f)},
        {{0, 3, 0}, {0, -2.997f, 0}, true, 2.997f},
        {{5, 0.005f, 0}, {0, 3, 0}, true, 0.0f},
        {{0, 1, 0}, {0, -0.9f, 0}, false, 0.0f},
        {{0, -1, 0}, {3, 0, 0}, false, 0.0f},
    };
    for (Case const& c : cases)
    {
        float t = -1.0f;
        EXPECT_EQ(ground.intersect(ZKULineSegment(c.origin, c.delta), &t), c.hit)
            << c.origin.y << " " << c.delta.y;
        if (c.hit)
        {
            EXPECT_NEAR(t, c.t, 1e-5f);
        }
    }
}

TEST(ZKUPlaneTest, ThreePlanesMeetInOnePoint)
{
    ZKUVector3 point;
    EXPECT_TRUE(ZKUPlane::calculateIntersectionPoint(&point, makePlane(1, 0, 0, -1), makePlane(0, 1, 0, -2),
                                                     makePlane(0, 0, 1, -3)));
    EXPECT_TRUE(VectorNear(point, {1, 2, 3}, 1e-5f));

    // This plane is x + y = 2, so with y = 0 and z = 0 the common point is (2, 0, 0).
    ZKUPlane const tilted({1, 1, 1}, {1, 1, 0});
    EXPECT_TRUE(
        ZKUPlane::calculateIntersectionPoint(&point, tilted, makePlane(0, 1, 0, 0), makePlane(0, 0, 1, 0)));
    EXPECT_TRUE(VectorNear(point, {2, 0, 0}, 1e-5f));
    // The point is optional; a null pointer still gets the yes or no answer.
    EXPECT_TRUE(
        ZKUPlane::calculateIntersectionPoint(nullptr, tilted, makePlane(0, 1, 0, 0), makePlane(0, 0, 1, 0)));

    EXPECT_FALSE(ZKUPlane::calculateIntersectionPoint(&point, makePlane(0, 1, 0, 0), makePlane(0, 1, 0, -1),
                                                      makePlane(0, 1, 0, -2)));
    // Three planes through one line.
    EXPECT_FALSE(ZKUPlane::calculateIntersectionPoint(&point, makePlane(1, 0, 0, 0), makePlane(0, 1, 0, 0),
                                                      makePlane(1, 1, 0, 0)));
}
} // namespace
