/*
 * Checks IZKCameraController::interpolateCameraDirection at both ends, halfway between two
 * headings, and on inputs where there is no heading to blend. Results are compared component by
 * component with a small tolerance.
 */
#include "entity/IZKCameraController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The label is printed with a failing component, so one helper can serve several calls and table
// rows.
void expectVector(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 2e-3f) << what;
}

TEST(IZKCameraControllerTest, InterpolationTurnsTheHeadingAndBlendsTheHeightLinearly)
{
    ZKUVector3 const a = ZKUVector3(1.0f, -1.0f, 0.0f).normalized();
    ZKUVector3 const b = ZKUVector3(0.0f, 0.0f, 1.0f);
    expectVector(IZKCameraController::interpolateCameraDirection(a, b, 0.0f), a, "t = 0");
    expectVector(IZKCameraController::interpolateCameraDirection(a, b, 1.0f), b, "t = 1");
    // Here a is about (0.707, -0.707, 0), so the blended height is -0.354 and x and z share the
    // remaining length, about 0.661 each. Normalising a plain average would give y = -0.5 with x
    // and z unequal, which these checks reject.
    ZKUVector3 const halfway = IZKCameraController::interpolateCameraDirection(a, b, 0.5f);
    EXPECT_NEAR(halfway.length(), 1.0f, 2e-3f);
    EXPECT_NEAR(halfway.y, a.y * 0.5f, 2e-3f);
    EXPECT_NEAR(halfway.x, halfway.z, 2e-3f) << "the heading halfway between +x and +z";
}

TEST(IZKCameraControllerTest, DirectionsWithNothingToBlendGiveNoNaN)
{
    struct Case
    {
        char const* what;
        ZKUVector3 a;
        ZKUVector3 b;
        ZKUVector3 expected;
    };
    // Opposite headings cancel, so the zero vector is expected rather than a unit direction. A
    // vertical input has no heading, and a height of 2 must come out as 1.
    Case const cases[] = {
        {"opposite level headings halfway", {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"straight down to straight down", {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {"longer than unit", {0.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    };
    for (Case const& c : cases)
    {
        ZKUVector3 const result = IZKCameraController::interpolateCameraDirection(c.a, c.b, 0.5f);
        ASSERT_TRUE(std::isfinite(result.x) && std::isfinite(result.y) && std::isfinite(result.z)) << c.what;
        expectVector(result, c.expected, c.what);
    }
}

} // namespace
