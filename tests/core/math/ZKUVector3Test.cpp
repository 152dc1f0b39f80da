/*
 * Pins down the conventions of the vector, matrix and angle helpers: handedness, axis signs,
 * thresholds and rounding. Most tests run a table of inputs through one function and compare
 * within a tolerance wide enough for float error. Exact comparison is kept for results that floats
 * can represent or that must be passed through unchanged, such as zero vectors.
 */
#include "MathTestUtil.h"

#include "core/math/ZKUMathUtil.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUNormalizeAngle.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVectorUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float kPiFloat = std::numbers::pi_v<float>;

TEST(ZKUVector3Test, CrossIsRightHanded)
{
    EXPECT_EQ(ZKUVector3::kVectorAxisX.cross(ZKUVector3::kVectorAxisY), ZKUVector3::kVectorAxisZ);
    EXPECT_EQ(ZKUVector3::kVectorAxisY.cross(ZKUVector3::kVectorAxisZ), ZKUVector3::kVectorAxisX);
    EXPECT_EQ(ZKUVector3(1, 2, 3).cross(ZKUVector3(4, 5, 6)), ZKUVector3(-3, 6, -3));
    EXPECT_EQ(ZKUVector3::identity, ZKUVector3());
}

TEST(ZKUVector3Test, NormalizeHasNoZeroGuardButSafeNormalizeKeepsZero)
{
    ZKUVector3 v(3, 0, 4);
    v.normalize();
    EXPECT_TRUE(VectorNear(v, {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_TRUE(VectorNear(ZKUVector3(0, -2, 0).normalized(), {0, -1, 0}, 1e-6f));

    // The zero length is divided by, and 0/0 gives NaN in each component.
    ZKUVector3 zero;
    zero.normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));

    ZKUVector3 safe;
    safe.safeNormalize();
    EXPECT_TRUE(safe.isPreciselyZero());
    // The square of 1e-20 is 1e-40, below the smallest normal float, so a length taken from plain
    // squares loses precision here. The vector must still come out with length one.
    ZKUVector3 tiny(1e-20f, 0, 0);
    EXPECT_FALSE(tiny.isPreciselyZero());
    tiny.safeNormalize();
    EXPECT_TRUE(VectorNear(tiny, {1, 0, 0}));
}

TEST(ZKUVector3Test, UnitVectorNormalisesOrFallsBackToX)
{
    // The fallback to +X also covers very short vectors: a length of 0.005 is treated as zero,
    // while 0.006 is still normalised.
    struct Case
    {
        ZKUVector3 in;
        ZKUVector3 expected;
    } const cases[] = {
        {{0, 3, 4}, {0, 0.6f, 0.8f}},
        {{0, 0, 0}, {1, 0, 0}},
        {{0, 0.005f, 0}, {1, 0, 0}},
        {{0, 0, -0.006f}, {0, 0, -1}},
    };
    for (Case const& c : cases)
    {
        EXPECT_TRUE(VectorNear(ZKUVectorUnit(c.in), c.expected, 1e-5f))
            << c.in.x << " " << c.in.y << " " << c.in.z;
    }
    EXPECT_EQ(ZKUVectorUnit().getVector(), ZKUVector3::kVectorAxisX);
    EXPECT_NE(ZKUVectorUnit({0, 1, 0}), ZKUVectorUnit({0, 0, 1}));
    EXPECT_EQ(ZKUVectorUnit({0, 2, 0}), ZKUVectorUnit({0, 1, 0}));
}

TEST(ZKUVector3Test, YawAndPitch)
{
    // Yaw is zero along +Z and grows towards +X, as atan2(x, z) does. The last row has both
    // components negative, which a plain arctangent of x / z would confuse with the row before it.
    struct Case
    {
        ZKUVector3 v;
        float yaw;
    } const cases[] = {
        {{0, 0, 1}, 0.0f},         {{1, 0, 0}, kPiFloat / 2},        {{-1, 0, 0}, -kPiFloat / 2},
        {{1, 0, 1}, kPiFloat / 4}, {{-1, 0, -1}, -3 * kPiFloat / 4},
    };
    for (Case const& c : cases)
    {
        EXPECT_NEAR(c.v.getYaw(), c.yaw, 1e-6f) << c.v.x << " " << c.v.z;
    }
    EXPECT_NEAR(ZKUVector3(0, 1, 0).getPitch(), kPiFloat / 2, 1e-6f);
    // The y component is taken directly as the sine: asin(-0.5) is -pi/6. Normalising first would
    // give -pi/2, so callers must pass unit vectors to get a true pitch.
    EXPECT_NEAR(ZKUVector3(0, -0.5f, 0).getPitch(), -kPiFloat / 6, 1e-6f);
}

TEST(ZKUVector3Test, InteriorAngleClampsTheDotProduct)
{
    EXPECT_NEAR(ZKUVector3(1, 0, 0).getInteriorAngle({0, 1, 0}), kPiFloat / 2, 1e-6f);
    // The dot product is about 1.0002, outside the domain of arccosine; without the clamp the
    // result would be NaN.
    EXPECT_FLOAT_EQ(ZKUVector3(1.0001f, 0, 0).getInteriorAngle({1.0001f, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(ZKUVector3(1.0001f, 0, 0).getInteriorAngle({-1.0001f, 0, 0}), kPiFloat);
}

TEST(ZKUVector3Test, CalcAngleOfRotation)
{
    // Near the two extremes the angle snaps. A dot product of -0.999 must give pi itself, although
    // its arccosine is about 0.045 smaller. In the other rows the angle stays positive and the
    // axis carries the direction of the turn: X to Z goes about -Y.
    struct Case
    {
        ZKUVector3 from;
        ZKUVector3 to;
        float angle;
        ZKUVector3 axis;
    } const cases[] = {
        // Opposite and (nearly) equal directions turn about +Y.
        {{1, 0, 0}, {-1, 0, 0}, kPiFloat, {0, 1, 0}},
        {{0, 0, 1}, {0.005f, 0, -0.999f}, kPiFloat, {0, 1, 0}},
        {{0, 0, 1}, {0.005f, -0.005f, 0.999f}, 0.0f, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, kPiFloat / 2, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, kPiFloat / 2, {0, 0, -1}},
        // Parallel vectors of different lengths: their cross product is exactly zero.
        {{0, 0.5f, 0}, {0, 2, 0}, 0.0f, {0, 1, 0}},
    };
    for (Case const& c : cases)
    {
        ZKUVector3 axis;
        // Starts at a value no row expects, so an output that is never written fails the check.
        float angle = -1.0f;
        c.from.calcAngleOfRotation(c.to, axis, angle);
        EXPECT_NEAR(angle, c.angle, 1e-5f);
        EXPECT_TRUE(VectorNear(axis, c.axis));
    }
}

TEST(ZKUVector3Test, TransformTreatsTheVectorAsARowAndDividesByW)
{
    // The last diagonal element makes w equal 2, and dividing by it halves each component.
    ZKUMatrix const halving(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2);
    ZKUVector3 v(2, 4, 6);
    v.transform(halving);
    EXPECT_TRUE(VectorNear(v, {1, 2, 3}, 0));

    // Translation in row 3; column 0 maps x to y.
    ZKUMatrix const rowForm(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1);
    // As a row vector, x becomes 2 + 10 = 12, y becomes 1 + 20 = 21 and z becomes 3 + 30 = 33. A
    // column convention would ignore the translation in row 3.
    ZKUVector3 p(1, 2, 3);
    p.transform(rowForm);
    EXPECT_TRUE(VectorNear(p, {12, 21, 33}, 0));
}

TEST(ZKUVector3Test, NormalizeAngleWrapsIntoMinusPiToPi)
{
    // Both ends of the range are kept: pi stays pi and -pi stays -pi. For 1000, taking off 159
    // full turns leaves about 0.974.
    struct Case
    {
        float angle;
        float expected;
    } const cases[] = {
        {3 * kPiFloat / 2, -kPiFloat / 2},
        {-3 * kPiFloat / 2, kPiFloat / 2},
        {kPiFloat, kPiFloat},
        {-kPiFloat, -kPiFloat},
        {0.25f, 0.25f},
        {10 * 2 * kPiFloat + 0.5f, 0.5f},
        {1000.0f, 1000.0f - 159 * 2 * kPiFloat},
        {-1000.0f, -(1000.0f - 159 * 2 * kPiFloat)},
    };
    for (Case const& c : cases)
    {
        // Floats near 1000 are about 0.00006 apart, so removing many turns cannot be exact and the
        // tolerance is loose.
        EXPECT_NEAR(ZKUNormalizeAngle(c.angle), c.expected, 1e-3f) << c.angle;
    }
}

TEST(ZKUVector3Test, NearestIntRoundsHalvesUp)
{
    // Halves go towards positive infinity, not away from zero: -2.5 gives -2, as floor(x + 0.5)
    // would.
    struct Case
    {
        float x;
        int expected;
    } const cases[] = {{2.5f, 3}, {2.49f, 2}, {-2.5f, -2}, {-2.51f, -3}, {-0.4f, 0}, {0.0f, 0}, {7.0f, 7}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(ZKUMathUtil::nearestInt(c.x), c.expected) << c.x;
    }
}

TEST(ZKUVector3Test, ClosestApproachOfLineIgnoresHeight)
{
    // Seen from above, the line runs along the z axis and the point is at x = 3, z = 4. The
    // nearest spot lies beyond the second line point at z = 2, so a distance of 3 shows that the
    // line is not cut off at its end points.
    EXPECT_NEAR(ZKUMathUtil::getClosestApproachOfLineToPoint({3, 100, 4}, {0, 0, 0}, {0, -5, 2}), 3.0f,
                1e-5f);
    // The last two arguments are both points on the line, not a point and a direction. From (-1,
    // 0) to (1, 2) in x and z, the distance to (0, 2) is 2 / sqrt(8).
    EXPECT_NEAR(ZKUMathUtil::getClosestApproachOfLineToPoint({0, 0, 2}, {-1, 0, 0}, {1, 0, 2}), 0.70711f,
                1e-4f);
}

TEST(ZKUVector3Test, Vector2NormalizeIsExactAndKeepsZero)
{
    ZKUVector2 v(3, -4);
    v.normalize();
    EXPECT_EQ(v, ZKUVector2(0.6f, -0.8f));
    // Unlike the unguarded normalize of the three-component vector, this one must leave zero alone
    // instead of giving NaN.
    ZKUVector2 zero;
    zero.normalize();
    EXPECT_EQ(zero, ZKUVector2(0, 0));
}
} // namespace
