/*
 * Checks interpolation between two vectors by yaw, pitch and length instead of by components. The
 * yaw takes the shorter way round, while pitch and length change linearly with the parameter from
 * 0 to 1.
 */
#include "MathTestUtil.h"

#include "core/math/ZKURotationalVectorInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

ZKUVector3 fromYaw(float degrees, float length)
{
    // Yaw 0 points along +Z and yaw 90 along +X.
    return {length * std::sin(degrees * kDegree), 0, length * std::cos(degrees * kDegree)};
}

TEST(ZKURotationalVectorInterpolatorTest, YawTakesTheShorterWay)
{
    struct Case
    {
        float fromYaw;
        float toYaw;
        // From 100 to -100 the direct difference is 200 degrees, so the path runs 160 degrees the
        // other way and its middle is 180, not 0.
        float midYaw;
    } const cases[] = {{170, -170, 180}, {-170, 170, 180}, {-30, 50, 10}, {100, -100, 180}};
    for (Case const& c : cases)
    {
        ZKURotationalVectorInterpolator interpolator;
        interpolator.init(fromYaw(c.fromYaw, 2), fromYaw(c.toYaw, 4));
        EXPECT_TRUE(VectorNear(interpolator.getValue(0), fromYaw(c.fromYaw, 2))) << c.fromYaw;
        EXPECT_TRUE(VectorNear(interpolator.getValue(0.5f), fromYaw(c.midYaw, 3))) << c.fromYaw;
        EXPECT_TRUE(VectorNear(interpolator.getValue(1), fromYaw(c.toYaw, 4))) << c.fromYaw;
    }
}

TEST(ZKURotationalVectorInterpolatorTest, PitchAndLengthMoveLinearly)
{
    ZKURotationalVectorInterpolator interpolator;
    interpolator.init({0, 0, 2}, {0, 2, 2});
    // Halfway the length is (2 + 2.83) / 2 = 2.41 and the pitch 22.5 degrees. Blending components
    // would give (0, 1, 2) instead, with length 2.24 and pitch 26.6 degrees.
    float const length = (2.0f + std::sqrt(8.0f)) / 2;
    float const pitch = 22.5f * kDegree;
    EXPECT_TRUE(
        VectorNear(interpolator.getValue(0.5f), {0, length * std::sin(pitch), length * std::cos(pitch)}));
    // The pitch is the arcsine of y / length, so a zero length needs its own result of 0; -1 / 2
    // gives -30 degrees.
    EXPECT_EQ(interpolator.calculatePitch(0, {0, 1, 0}), 0.0f);
    EXPECT_NEAR(interpolator.calculatePitch(2, {0, -1, 0}), -30.0f * kDegree, 1e-6f);
}
} // namespace
