/*
 * Checks the turning of a camera-space direction into a world-space one, guided by the picking ray
 * at a screen point. RayCamera gives the same ray for any point, so a test picks the ray and the
 * coordinates do not matter. The calculator asks the manager for the current camera on each
 * conversion, which lets a test change the ray or remove the camera between calls.
 */
#include "entity/render/ZKCameraToWorldDirectionCalculator.h"

#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKUTransform.h"
#include "entity/render/RayCameraFakes.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The tolerance leaves room for rounding in the angles and rotations; the text names the failing
// case.
void expectVector(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 2e-3f) << what;
}

// Compares exactly, since an identity that is assigned and not computed carries no rounding.
void expectIdentity(ZKUTransform const& actual, char const* what)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_EQ(actual(row, col), ZKUTransform::identity()(row, col)) << what << " " << row << col;
        }
    }
}

class ZKCameraToWorldDirectionCalculatorTest : public ::testing::Test
{
protected:
    ZKCameraToWorldDirectionCalculatorTest() { mCameras.camera = &mCamera; }
    ZKUVector3 convert(ZKUVector3 direction) const
    {
        mCalculator.convertCameraToWorldDirection(direction, {100, 200});
        return direction;
    }

    RayCamera mCamera;
    Cameras mCameras;
    // Declared after mCameras, which it is built from; the constructor body sets the camera
    // pointer afterwards.
    ZKCameraToWorldDirectionCalculator mCalculator{mCameras};
};

TEST_F(ZKCameraToWorldDirectionCalculatorTest, ADirectionFollowsThePickingRaysHeadingAndElevation)
{
    // About 0.707, the size of both components of a unit vector at 45 degrees.
    float const r = std::sqrt(0.5f);
    struct Case
    {
        char const* what;
        ZKUVector3 ray;
        ZKUVector3 direction;
        ZKUVector3 expected;
    };
    // The first case enters with length 2 and leaves with length 2: the conversion rotates and
    // does not normalise. In the second, facing +x with y up puts the right-hand side at +z.
    Case const cases[] = {
        {"forward along a level ray", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.0f}, {2.0f, 0.0f, 0.0f}},
        {"right of a level ray", {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {"forward along a ray down at 45 degrees", {0.0f, -1.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, -r, -r}},
        {"up under a level ray", {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    };
    for (Case const& c : cases)
    {
        mCamera.ray = c.ray;
        expectVector(convert(c.direction), c.expected, c.what);
    }
}

TEST_F(ZKCameraToWorldDirectionCalculatorTest, ARayStraightDownOnlyTiltsWithoutTurning)
{
    // With x and z both zero the ray has no heading, so only the tilt about the x axis remains.
    mCamera.ray = {0.0f, -1.0f, 0.0f};
    ZKUTransform toWorld;
    mCalculator.generateCameraToWorldTransform({0.0f, 0.0f, -1.0f}, {0, 0}, toWorld);
    expectVector(toWorld.transformDirection({0.0f, 0.0f, -1.0f}), {0.0f, -1.0f, 0.0f}, "forward goes down");
    expectVector(toWorld.transformDirection({1.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f}, "the tilt's axis stays");
}

TEST_F(ZKCameraToWorldDirectionCalculatorTest, AZeroDirectionOrNoCameraGivesTheIdentity)
{
    mCamera.ray = {1.0f, -1.0f, 0.0f};
    ZKUTransform toWorld;
    // A translation left in the output would show if the identity were not written over it.
    toWorld.setTranslation({1.0f, 2.0f, 3.0f});
    mCalculator.generateCameraToWorldTransform({0.004f, 0.0f, -0.005f}, {0, 0}, toWorld);
    expectIdentity(toWorld, "a direction within the tolerance of zero");

    mCameras.camera = nullptr;
    mCalculator.generateCameraToWorldTransform({0.0f, 0.0f, -1.0f}, {0, 0}, toWorld);
    expectIdentity(toWorld, "no current camera");
    // With an identity transform the direction comes back unchanged.
    expectVector(convert({0.0f, 0.0f, -1.0f}), {0.0f, 0.0f, -1.0f}, "no current camera");
}
} // namespace
