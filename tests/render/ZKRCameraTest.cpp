/*
 * Tests perspective and orthogonal cameras against a real renderer that runs on a fake device. The
 * fixture starts the renderer first, because cameras push their matrices into it through the
 * global gR and pixel positions depend on its 640 x 480 screen. The tests then set a view or
 * projection, synchronise where the renderer or the frustum is to follow, and compare matrices,
 * rays and screen points with values worked out by hand. Several go the other way and recover
 * camera settings from a finished matrix.
 */
#include "render/ZKRCamera.h"

#include "FakeRALDevice.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/math/ZKUVector2.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "game/camera/IZKCameraDescriptionPerspective.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKROrthogonalCamera.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALMessageTypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace
{
class FakePerspectiveDescription : public IZKCameraDescriptionPerspective
{
public:
    int getCameraType() const override { return 1; }
    int getCameraSubType() const override { return 0; }
    float getNearClip() const override { return nearClip; }
    float getFarClip() const override { return 250.0f; }
    float getAspectRatio() const override { return 1.5f; }
    ZKUVector3 getPosition() const override { return {1.0f, 2.0f, 3.0f}; }
    ZKUVector3 getUp() const override { return ZKUVector3::kVectorAxisY; }
    ZKUVector3 getRight() const override { return ZKUVector3::kVectorAxisX; }
    // Twice unit length, so a camera that normalised the direction would be noticed.
    ZKUVector3 getDir() const override { return {0.0f, 0.0f, -2.0f}; }
    float getFOVY() const override { return 1.0f; }

    // Public, so that a test can move the clip to either side of the camera's lower limit of 0.1.
    float nearClip = 0.01f;
};

void expectVector(ZKUVector3 const& actual, ZKUVector3 const& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectMatrix(ZKUTransform const& actual, ZKUTransform const& expected, float tolerance = 1e-4f)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_NEAR(actual(row, col), expected(row, col), tolerance) << row << ", " << col;
        }
    }
}

// A started renderer on a 640 x 480 screen, so that cameras reach it through gR.
class ZKRCameraTest : public MessageTest
{
protected:
    // Message types are registered before the renderer is built. The optional makes that order
    // possible, as a plain member would be constructed before this body runs.
    ZKRCameraTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mRenderer.emplace(mBus, new FakeRALDevice(), mIds, mTime);
        RALSetupInfo setup;
        setup.width = 640;
        setup.height = 480;
        mRenderer->init(nullptr, setup, true);
    }

    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    // Declared last and so destroyed first, while the bus, the ids and the timekeeper it was given
    // still exist.
    std::optional<ZKRRenderer> mRenderer;
};
} // namespace

TEST_F(ZKRCameraTest, DefaultsAndDescriptions)
{
    ZKRPerspectiveCamera const camera;
    EXPECT_EQ(camera.getNearClip(), 0.1f);
    EXPECT_EQ(camera.getFarClip(), 1000.0f);
    EXPECT_EQ(camera.getAspectRatio(), 1.0f);
    EXPECT_FLOAT_EQ(camera.getFOVY(), std::numbers::pi_v<float> / 4.0f);
    EXPECT_EQ(camera.getViewDir(), ZKUVector3::kVectorAxisY);
    EXPECT_EQ(camera.getUp(), ZKUVector3::kVectorAxisZ);

    FakePerspectiveDescription description;
    ZKRPerspectiveCamera const described(description);
    EXPECT_EQ(described.getNearClip(), 0.1f) << "a nearer clip is raised";
    EXPECT_EQ(described.getFarClip(), 250.0f);
    EXPECT_EQ(described.getViewDir(), (ZKUVector3{0.0f, 0.0f, -2.0f})) << "kept as described";
    EXPECT_EQ(described.getFOVY(), 1.0f);
    EXPECT_EQ(described.getTopCrop(), 0.0f);
    // 0.5 lies above the lower limit of 0.1 and passes through unchanged.
    description.nearClip = 0.5f;
    EXPECT_EQ(ZKRPerspectiveCamera(description).getNearClip(), 0.5f);
}

TEST_F(ZKRCameraTest, SynchronisingPushesTheMatricesAndRebuildsTheFrustum)
{
    ZKRPerspectiveCamera camera;
    // The arguments are a position, a point to look at and a rough up vector. The view direction
    // is +Y, so the 0.3 along Y is taken out of the up vector, and what is left normalises to +Z.
    camera.setView({0.0f, -10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.3f, 1.0f}, false);
    expectVector(camera.getUp(), ZKUVector3::kVectorAxisZ);
    expectVector(camera.getRight(), ZKUVector3::kVectorAxisX);
    EXPECT_TRUE(camera.getWorldFrustum().isSphereStrictlyInside({0.0f, 0.0f, 0.0f}, 0.0f))
        << "nothing is synchronised yet: the identity's frustum";

    // The world frustum depends on view and projection together, so both are synchronised before
    // it is tested.
    camera.syncView();
    camera.syncProj();
    expectMatrix(gR->getView(), camera.getViewMatrix());
    expectMatrix(gR->getProj(), camera.getProjMatrix());
    EXPECT_FALSE(camera.getWorldFrustum().isSphereStrictlyOutside({0.0f, 0.0f, 0.0f}, 0.0f));
    // The camera stands at y = -10 and looks along +Y, which puts this sphere ten units behind it.
    EXPECT_TRUE(camera.getWorldFrustum().isSphereStrictlyOutside({0.0f, -20.0f, 0.0f}, 1.0f)) << "behind";

    ZKRPerspectiveCamera taken;
    // Setting a finished view matrix has to recover the position and direction it was built from.
    taken.setView(camera.getViewMatrix());
    expectVector(taken.getPosition(), {0.0f, -10.0f, 0.0f});
    expectVector(taken.getViewDir(), ZKUVector3::kVectorAxisY);
}

TEST_F(ZKRCameraTest, PickingRaysRunUnderThePixel)
{
    ZKRPerspectiveCamera camera;
    camera.setView({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, -7.0f}, ZKUVector3::kVectorAxisY, false);
    ZKULineSegment ray;
    // Pixel (320, 240) is the centre of the screen, so the ray follows the view direction. It
    // starts at the camera's position, not on the near plane, and a length of 0 stands for the far
    // clip.
    camera.getPickingRay(320, 240, ray, 0.0f);
    EXPECT_NEAR(ray.length(), 1000.0f, 0.01f) << "as long as the far clip";
    expectVector(ray.getDirection(), {0.0f, 0.0f, -1.0f});
    expectVector(ray.getOrigin(), {1.0f, 2.0f, 3.0f});
    camera.getPickingRay(10.0f, 400.0f, ray, 50.0f);
    EXPECT_NEAR(ray.length(), 50.0f, 1e-3f);

    // The top edge of the screen runs along the frustum's top plane.
    camera.getPickingRay(320.0f, 0.0f, ray, 10.0f);
    // Half of the default vertical field of view, pi / 4. Pixel rows count downwards, so row 0
    // tilts the ray up by this angle.
    float const half = std::numbers::pi_v<float> / 8.0f;
    expectVector(ray.getDirection(), {0.0f, std::sin(half), -std::cos(half)});
}

TEST_F(ZKRCameraTest, ProjectedPointsLandOnTheScreen)
{
    ZKRPerspectiveCamera camera;
    camera.setView({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, ZKUVector3::kVectorAxisY, false);
    ZKUVector2 screen;
    camera.projectPoint({0.0f, 0.0f, -30.0f}, screen);
    EXPECT_NEAR(screen.x, 320.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 240.0f, 1e-3f);

    float const topSlope = std::tan(std::numbers::pi_v<float> / 8.0f);
    // At depth 20 the upper edge of the view is 20 * tan(pi / 8), about 8.28, above the axis,
    // which has to land on pixel row 0.
    camera.projectPoint({0.0f, 20.0f * topSlope, -20.0f}, screen);
    EXPECT_NEAR(screen.y, 0.0f, 1e-3f);

    // The depth in front of the camera is 0 here, so a plain perspective divide would give
    // infinity or NaN.
    camera.projectPoint({3.0f, 0.0f, 0.0f}, screen);
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y)) << "a point on the camera's plane";
}

TEST_F(ZKRCameraTest, ProjectionsRoundTripThroughTheirMatrices)
{
    ZKRPerspectiveCamera const camera;
    // With an aspect ratio of 1 the horizontal and vertical angles are equal.
    EXPECT_NEAR(camera.computeFOVX(std::numbers::pi_v<float> / 2.0f, 1.0f), std::numbers::pi_v<float> / 2.0f,
                1e-6f);

    ZKROrthogonalCamera source;
    source.setWidth(40.0f);
    ZKUTransform proj;
    source.getProj(proj);
    ZKROrthogonalCamera ortho;
    // Near, far, width and aspect ratio are worked out from the matrix alone. The call also hands
    // the projection to the renderer, without a separate synchronisation.
    ortho.setProj(proj);
    EXPECT_NEAR(ortho.getNearClip(), 0.1f, 1e-4f);
    EXPECT_NEAR(ortho.getFarClip(), 1000.0f, 0.01f);
    EXPECT_NEAR(ortho.getWidth(), 40.0f, 1e-4f);
    EXPECT_NEAR(ortho.getAspectRatio(), 1.0f, 1e-5f);
    expectMatrix(gR->getProj(), proj);
    source.setWidth(20.0f);
    source.init();
    // The first entry is 2 / width: 2 / 20 = 0.1, where the earlier width of 40 would give 0.05.
    EXPECT_NEAR(gR->getProj()(0, 0), 0.1f, 1e-6f) << "starting rebuilds both matrices";
    expectMatrix(gR->getView(), source.getView());

    ZKRPerspectiveCamera cropped;
    // After near, far and aspect ratio come the angle and two unequal crops. Those last three are
    // not compared one by one below, but through the rebuilt matrix, which has to match in all
    // sixteen entries.
    cropped.setProj(0.5f, 300.0f, 1.5f, 0.9f, 0.1f, 0.0f, false);
    cropped.getProj(proj);
    ZKRPerspectiveCamera derived;
    derived.setProj(proj);
    ZKUTransform rebuilt;
    derived.getProj(rebuilt);
    expectMatrix(rebuilt, proj);
    EXPECT_NEAR(derived.getNearClip(), 0.5f, 1e-4f);
    EXPECT_NEAR(derived.getFarClip(), 300.0f, 0.01f);
    EXPECT_NEAR(derived.getAspectRatio(), 1.5f, 1e-5f);
}
