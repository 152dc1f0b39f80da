#include "render/ZKRShadowCamera.h"

#include "core/math/ZKUVector2.h"
#include "render/ZKRAABox.h"
#include "render/ZKRPerspectiveCamera.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTolerance = 1e-3f;

// A viewer at (0, 10, 30) looking at the origin, which sees the whole exhibit.
ZKRPerspectiveCamera viewer(ZKUVector3 const& target = {0.0f, 0.0f, 0.0f})
{
    ZKRPerspectiveCamera camera;
    camera.setProj(1.0f, 200.0f, 4.0f / 3.0f, 0.8f, 0.0f, 0.0f, false);
    camera.syncProj();
    camera.setView({0.0f, 10.0f, 30.0f}, target, {0.0f, 1.0f, 0.0f}, true);
    return camera;
}

// The depth range of a console orthographic projection.
float depthRange(ZKRShadowCamera const& camera)
{
    return -1.0f / camera.getLightProj()(2, 2);
}

bool finite(ZKUTransform const& m)
{
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            if (!std::isfinite(m(r, c)))
            {
                return false;
            }
        }
    }
    return true;
}

ZKUVector2 const kNTSC{1.0f, 0.890625f};

TEST(ZKRShadowCameraTest, ALightStraightDownTakesTheFallbackAxis)
{
    ZKRShadowCamera camera;
    ZKRAABox const box({0.0f, 0.0f, 0.0f}, 10.0f, 4.0f, 6.0f);
    camera.setup(viewer(), {0.0f, -1.0f, 0.0f}, box, kNTSC);
    ZKUTransform const& frame = camera.getCameraToWorld();
    // Right is n x (1, 0, 0) = (0, 0, 1); the camera looks down its -z column, along the light.
    EXPECT_NEAR(frame(2, 0), 1.0f, kTolerance);
    EXPECT_NEAR(frame(1, 2), 1.0f, kTolerance);
    EXPECT_TRUE(finite(camera.getWorldToTexture()));
}

TEST(ZKRShadowCameraTest, ABoxAroundTheOriginIsFittedStaticallyToItsDepthWithTheNearPlaneAtFive)
{
    ZKRShadowCamera camera;
    ZKRAABox const box({0.0f, 0.0f, 0.0f}, 10.0f, 4.0f, 6.0f);
    camera.setup(viewer(), {0.0f, -1.0f, 0.0f}, box, kNTSC);
    camera.apply();
    EXPECT_NEAR(depthRange(camera), 4.0f, kTolerance) << "the box's extent along the light";
    EXPECT_NEAR(camera.getNearClip(), 5.0f, 0.01f);

    // The centre of the fitted region lands in the middle of the filled part of the texture.
    ZKUVector4 const uv = camera.getWorldToTexture().transformPositionW({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(uv.x, 0.5f * kNTSC.x, kTolerance);
    EXPECT_NEAR(uv.y, 0.5f * kNTSC.y, kTolerance);
    // The box's top is at the near plane, its bottom at the far one.
    EXPECT_NEAR(camera.getLightView().transformPosition({0.0f, 2.0f, 0.0f}).z, -5.0f, kTolerance);
    EXPECT_NEAR(camera.getLightView().transformPosition({0.0f, -2.0f, 0.0f}).z, -9.0f, kTolerance);
}

TEST(ZKRShadowCameraTest, AMissedFrustumFitsTheWholeBox)
{
    ZKRShadowCamera camera;
    ZKRAABox const box({0.0f, 0.0f, 0.0f}, 4.0f, 2.0f, 4.0f);
    // The viewer looks away from the box.
    camera.setup(viewer({0.0f, 10.0f, 60.0f}), {0.0f, -1.0f, 0.0f}, box, kNTSC);
    EXPECT_EQ(camera.getPointCloud().getPoints().size(), 8u);
    // The box's corners span the filled part of the texture exactly.
    ZKUVector4 const low = camera.getWorldToTexture().transformPositionW({-2.0f, 1.0f, -2.0f});
    ZKUVector4 const high = camera.getWorldToTexture().transformPositionW({2.0f, -1.0f, 2.0f});
    EXPECT_NEAR(std::min(low.x, high.x), 0.0f, kTolerance);
    EXPECT_NEAR(std::max(low.x, high.x), kNTSC.x, kTolerance);
    EXPECT_NEAR(std::min(low.y, high.y), 0.0f, kTolerance);
    EXPECT_NEAR(std::max(low.y, high.y), kNTSC.y, kTolerance);
}

TEST(ZKRShadowCameraTest, FlatBoxesStillGetADepthRangeAndAFiniteProjection)
{
    struct Case
    {
        char const* name;
        ZKRAABox box;
        ZKUVector3 light;
    };
    Case const cases[] = {
        {"flat along the light", ZKRAABox({0.0f, 0.0f, 0.0f}, 10.0f, 0.0f, 6.0f), {0.0f, -1.0f, 0.0f}},
        {"flat across the light", ZKRAABox({0.0f, 0.0f, 0.0f}, 0.0f, 4.0f, 0.0f), {0.0f, -1.0f, 0.0f}},
        {"slanted light", ZKRAABox({5.0f, 1.0f, 5.0f}, 10.0f, 0.0f, 10.0f), {0.3f, -1.0f, 0.2f}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKRShadowCamera camera;
        camera.setup(viewer(), c.light, c.box, kNTSC);
        EXPECT_GE(depthRange(camera), 0.011f - 1e-4f);
        EXPECT_TRUE(finite(camera.getLightProj()));
        EXPECT_TRUE(finite(camera.getWorldToTexture()));
    }
}

TEST(ZKRShadowCameraTest, FittingStaysInsideTheReservedCloud)
{
    ZKRShadowCamera camera;
    ZKRPerspectiveCamera const view = viewer();
    ZKRAABox const box({0.0f, 0.0f, 0.0f}, 10.0f, 4.0f, 6.0f);
    camera.setup(view, {0.2f, -1.0f, 0.1f}, box, kNTSC);
    auto const before = memoryManagerUse();
    camera.setup(view, {0.2f, -1.0f, 0.1f}, box, kNTSC);
    EXPECT_EQ(memoryManagerUse(), before);
}
} // namespace
