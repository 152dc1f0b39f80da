/*
 * Checks how a pointer position becomes a world position, either where the picking ray meets a
 * plane given by point and normal, or at a given distance along the view. The fake camera sends
 * every ray from the origin down -z, so the expected points can be worked out by hand. With no
 * camera both forms give the origin.
 */
#include "logic/rules/ZKMath.h"
#include "core/math/ZKUCoord2D.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

#include <gtest/gtest.h>

namespace
{
// Looks from the origin down -z; every pixel's ray runs along the view.
class StraightCamera : public ZKRCamera
{
public:
    StraightCamera() { setView({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, ZKUVector3::kVectorAxisY, false); }
    void setProj(ZKUTransform const&) override {}
    void getProj(ZKUTransform& out) const override { out = ZKUTransform(); }
    // The screen coordinates are ignored, so the pointer passed by the test has no influence on
    // the result.
    void rayFromScreenCoords(float, float, ZKUVector3& origin, ZKUVector3& direction) const override
    {
        origin = getPosition();
        direction = getViewDir();
    }
};

struct Cameras : IZKRCameraMgr
{
    ZKRCamera* getCurrentCamera() const override { return camera; }
    // Not owned; null means there is no current camera.
    ZKRCamera* camera = nullptr;
};

struct PlaneCase
{
    char const* what;
    ZKUVector3 point;
    ZKUVector3 normal;
    ZKUVector3 expected;
};

void expectVector(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(ZKMathTest, ThePickingRayMeetsThePlaneOrGivesTheOrigin)
{
    StraightCamera camera;
    Cameras cameras;
    cameras.camera = &camera;
    ZKUCoord2D const pointer{320, 228};
    // The first normal has length 2, yet the hit on z = -10 must not shift. The slanted plane is y
    // + z = -10, which the ray meets at y = 0, so z = -10. The plane at z = -2000 faces the ray
    // but gives the origin, so the ray is finite and shorter than that.
    PlaneCase const cases[] = {
        {"a plane across the view", {3.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -10.0f}},
        {"a slanted plane", {0.0f, 0.0f, -10.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, -10.0f}},
        {"a plane along the ray", {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"a plane beyond the ray's length", {0.0f, 0.0f, -2000.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {"a plane behind the camera", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (PlaneCase const& c : cases)
    {
        expectVector(ZKMath::getClipPlanePositionForMousePos(cameras, pointer, c.point, c.normal), c.expected,
                     c.what);
    }
    expectVector(ZKMath::getClipPlanePositionForMousePos(cameras, pointer, 25.0f), {0.0f, 0.0f, -25.0f},
                 "25 along the view");

    cameras.camera = nullptr;
    expectVector(ZKMath::getClipPlanePositionForMousePos(cameras, pointer, 25.0f), {}, "no camera");
    expectVector(
        ZKMath::getClipPlanePositionForMousePos(cameras, pointer, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}),
        {}, "no camera, plane form");
}
} // namespace
