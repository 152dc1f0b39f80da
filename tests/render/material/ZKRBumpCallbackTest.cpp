/*
 * Checks the callback that gives materials a matrix from normals to environment map coordinates.
 * The fixture starts a renderer, points a camera manager at its own camera and declares the
 * 64-byte parameter on a fake material. Constructing the callback is enough to register it with
 * the global manager, so applying the material runs it and the test reads the matrix back. The
 * camera must be placed before that apply.
 */
#include "render/material/ZKRBumpCallback.h"

#include "FakeMaterial.h"
#include "core/math/ZKUTransform.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRPerspectiveCamera.h"

#include <memory>
#include <vector>

namespace
{
class OneCameraMgr : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return camera; }
    // Tests may set this to null to play a scene without a camera.
    ZKRCamera* camera = nullptr;
};

class ZKRBumpCallbackTest : public StartedRendererTest
{
protected:
    ZKRBumpCallbackTest()
    {
        start();
        mCameras.camera = &mCamera;
        mMaterial.addParam("NormalToEnvMapTexCoordTransform", 64, true);
    }

    std::vector<float> matrix() const { return mMaterial.floats("NormalToEnvMapTexCoordTransform"); }

    ZKRPerspectiveCamera mCamera;
    OneCameraMgr mCameras;
    FakeMaterial mMaterial;
};

// Row 0 holds half of right, row 1 half of up, row 2 nothing; the translation re-centres on 0.5.
TEST_F(ZKRBumpCallbackTest, MapsViewNormalsToTexCoordsWithUpFallingBackToXWhenLookingDown)
{
    // Along +Z, right is +X and up is +Y. Straight down, up would be parallel to the view, so X
    // takes its place: row 1 becomes half of X, and row 0 half of the right vector (0, 0, -1).
    struct Case
    {
        char const* name;
        ZKUVector3 dir;
        std::vector<float> expected;
    };
    for (Case const& c :
         {Case{"along +Z", ZKUVector3(0, 0, 1), {0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 1}},
          Case{"straight down",
               ZKUVector3(0, -1, 0),
               {0, 0, -0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 1}}})
    {
        mCamera.setViewDir(c.dir, false);
        ZKRBumpCallback bump(mCameras, mIds, mRenderer->getGlobalCallbackManager());
        mMaterial.apply(ZKUTransform::identity(), nullptr);
        std::vector<float> const written = matrix();
        // Stops here on a size mismatch, because the loop below indexes both vectors by the size
        // of one.
        ASSERT_EQ(written.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < written.size(); ++i)
        {
            EXPECT_NEAR(written[i], c.expected[i], 1e-3f) << c.name << " element " << i;
        }
    }
}

TEST_F(ZKRBumpCallbackTest, TheMeshAndTheCameraPlaceTheMap)
{
    // Mesh at x = 3, camera at x = 1 looking along +Z: right is +X, so the normal's origin lands
    // 0.5 x (3 - 1) right of the centre.
    mCamera.setView(ZKUVector3(1, 0, 0), ZKUVector3(1, 0, 5), ZKUVector3(0, 1, 0), false);
    ZKRBumpCallback bump(mCameras, mIds, mRenderer->getGlobalCallbackManager());
    ZKUTransform world;
    world.setTranslation(ZKUVector3(3, 0, 0));
    mMaterial.apply(world, nullptr);
    // The centre plus the shift: 0.5 + 0.5 x (3 - 1) = 1.5. Mesh and camera share y = 0, so the
    // vertical entry stays at 0.5.
    EXPECT_NEAR(matrix()[3], 1.5f, 1e-3f);
    EXPECT_NEAR(matrix()[7], 0.5f, 1e-3f);
}

TEST_F(ZKRBumpCallbackTest, RunsWithEveryMeshWhileItLivesAndWritesNothingWithoutACamera)
{
    ZKRGlobalCallbackManager& global = mRenderer->getGlobalCallbackManager();
    // Counted before the callback exists, so that the last check shows its destructor took out
    // exactly what its constructor added.
    size_t const others = global.getGlobalPerMeshCallbacks().getCallbacks().size();
    auto bump = std::make_unique<ZKRBumpCallback>(mCameras, mIds, global);
    EXPECT_TRUE(global.getGlobalPerMeshCallbacks().contains(bump.get()));

    mCameras.camera = nullptr;
    mMaterial.apply(ZKUTransform::identity(), nullptr);
    EXPECT_EQ(mMaterial.writes, 0);

    bump.reset();
    EXPECT_EQ(global.getGlobalPerMeshCallbacks().getCallbacks().size(), others);
}
} // namespace
