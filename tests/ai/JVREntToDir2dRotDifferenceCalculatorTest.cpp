/*
 * Checks the signed turn about the vertical from facing +Z to four level directions: +X is a
 * positive quarter turn, -X a negative one, the same direction gives zero, and straight behind
 * gives +pi, not -pi.
 */
#include "ai/JVREntToDir2dRotDifferenceCalculator.h"
#include "core/math/ZKUVector3.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
TEST(JVREntToDir2dRotDifferenceCalculatorTest, TheTurnIsSignedAboutTheVertical)
{
    float const pi = std::numbers::pi_v<float>;
    struct Case
    {
        ZKUVector3 to;
        float expected;
    } const cases[] = {
        {{1.0f, 0.0f, 0.0f}, pi / 2.0f},
        {{-1.0f, 0.0f, 0.0f}, -pi / 2.0f},
        {{0.0f, 0.0f, 1.0f}, 0.0f},
        {{0.0f, 0.0f, -1.0f}, pi},
    };
    JVREntToDir2dRotDifferenceCalculator const calculator;
    for (Case const& c : cases)
    {
        EXPECT_NEAR(calculator.calcAngleDifference(ZKUVector3(0.0f, 0.0f, 1.0f), c.to), c.expected, 1e-5f)
            << c.to.x << " " << c.to.z;
    }
}
} // namespace
