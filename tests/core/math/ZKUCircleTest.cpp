/*
 * Checks the pair of axes a circle supplies for drawing its outline, and a point test that ignores
 * distance along the normal.
 */
#include "MathTestUtil.h"

#include "core/math/ZKUCircle.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZKUCircleTest, DrawingAxesArePerpendicularAndOfRadiusLength)
{
    struct Case
    {
        ZKUVector3 normal;
        float radius;
        // With normal +Z and radius 3, normal x +Y is -X, giving (-3, 0, 0), and normal x that
        // axis gives (0, -3, 0).
        ZKUVector3 axis1;
        ZKUVector3 axis2;
    } const cases[] = {
        // Parallel to +Y the first axis comes from the cross product with +X.
        {{0, 1, 0}, 2.0f, {0, 0, -2}, {-2, 0, 0}},
        {{0, 0, 1}, 3.0f, {-3, 0, 0}, {0, -3, 0}},
    };
    for (Case const& c : cases)
    {
        ZKUCircle const circle({1, 2, 3}, c.normal, c.radius);
        EXPECT_TRUE(VectorNear(circle.getAxis1(), c.axis1, 1e-5f));
        EXPECT_TRUE(VectorNear(circle.getAxis2(), c.axis2, 1e-5f));
    }
}

TEST(ZKUCircleTest, ContainsPointsOfItsInfiniteCylinder)
{
    // The rim itself is outside: (3, 0, 1) is exactly 2 from the axis and fails, while 1.9 away
    // passes at any height.
    ZKUCircle const circle({1, 0, 1}, {0, 1, 0}, 2.0f);
    struct Case
    {
        ZKUVector3 p;
        bool inside;
    } const cases[] = {
        {{1, 100, 1}, true},
        {{2.9f, -50, 1}, true},
        {{3, 0, 1}, false},
        {{1, 0, 3.5f}, false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(circle.containsPoint(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}
} // namespace
