/*
 * Checks the screen blur from its grid geometry up to the values that reach its material, on a
 * renderer over the console device. A test first puts a fake material into the resource server and
 * then builds a blur or applier, which loads it by name and is valid if the needed textures and
 * parameters are there. The strength reaches the material at once, while a changed offset waits
 * for the next draw or refinement. The refiner works on an existing blur and has the offset set up
 * at its first refinement and again when it is destroyed.
 */
#include "render/ZKRScreenBlur.h"
#include "render/ZKRBlurApplier.h"
#include "render/ZKRBlurRefiner.h"
#include "render/ZKRScreenGrid.h"

#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "material/FakeMaterial.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALResult.h"
#include "render/device/RALScreenBlurWii.h"
#include "support/NullResourceManager.h"

#include "console/GXState.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// Serves one material under its name.
class MaterialServer : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // A different name gives null, and so does the right name while no material is set, which
        // is how the tests simulate a failed load.
        return name == ZKUResourceName(u"Materials/blurXY") ? material : nullptr;
    }
    ZKURefCountedPtr<FakeMaterial> material;
};

// A started renderer over the console device.
class ZKRScreenBlurTest : public MessageTest
{
protected:
    ZKRScreenBlurTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        VIStandInSetHeadless(true);
        mpDevice = new RALDeviceWii(nullptr);
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
        RALSetupInfo setup;
        setup.antiAliasing = false;
        // The fatal ASSERT macros of gtest cannot be used in a constructor, so a failed init is
        // reported here and the body carries on.
        EXPECT_EQ(mRenderer->init(nullptr, setup, false), kRALResultOK);
        mRenderer->setViewport(RALViewport{0, 0, 640, 480, 0.0f, 1.0f});
    }

    // A blur material with every slot and parameter, less the ones named.
    ZKURefCountedPtr<FakeMaterial> blurMaterial(std::vector<char const*> const& without = {})
    {
        ZKURefCountedPtr<FakeMaterial> material(new (kAllocBucketGeneral) FakeMaterial());
        // Comparing through std::string matches the text of the names, not the addresses of the
        // literals.
        auto const wanted = [&](char const* name)
        { return std::find(without.begin(), without.end(), std::string(name)) == without.end(); };
        // The order fixes the indices that tests read back: SourceTexture is texture 0 and
        // OffsetTexture is texture 1.
        for (char const* slot : {"SourceTexture", "OffsetTexture"})
        {
            if (wanted(slot))
            {
                material->addTexture(slot);
            }
        }
        for (char const* param : {"UVOffset", "WiiBlurStrength"})
        {
            if (wanted(param))
            {
                // 16 bytes hold four floats, so both parameters read back as vectors of four.
                material->addParam(param, 16, true);
            }
        }
        return material;
    }

    // Copies the vertices out while the buffer is locked. A vertex is six floats: four of
    // position, then two of texture coordinates.
    static std::vector<std::vector<float>> vertices(ZKRScreenGrid& grid)
    {
        std::vector<std::vector<float>> out;
        auto const* floats = static_cast<float const*>(
            grid.getVertexBuffer()->lockPrivate(0, grid.getNumVertices(), kBufferLock_Default));
        for (unsigned int i = 0; i < grid.getNumVertices(); ++i, floats += 6)
        {
            out.emplace_back(floats, floats + 6);
        }
        grid.getVertexBuffer()->unlock();
        return out;
    }

    // Members are destroyed in reverse order, so the renderer goes before the bus, IDs and
    // timekeeper it was built on. Keep it declared after them.
    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    RALDeviceWii* mpDevice = nullptr;
    std::optional<ZKRRenderer> mRenderer;
    MaterialServer mResources;
};

TEST_F(ZKRScreenBlurTest, AGridCoversItsRectangleWithTextureCoordinatesFromTheTopLeft)
{
    ZKRScreenGrid grid(*mRenderer);
    ASSERT_TRUE(grid.initGrid({0, 0}, {640, 480}, 1, 1, nullptr));
    EXPECT_EQ(vertices(grid),
              (std::vector<std::vector<float>>{
                  {0, 0, 0, 1, 0, 0}, {640, 0, 0, 1, 1, 0}, {0, 480, 0, 1, 0, 1}, {640, 480, 0, 1, 1, 1}}));
    // One cell gives two triangles, 1-0-2 and 3-1-2, which share the diagonal between vertices 1
    // and 2.
    unsigned short const* indices = grid.getIndexBuffer()->lockPrivate(0, 6, kBufferLock_Default);
    EXPECT_EQ(std::vector<unsigned short>(indices, indices + 6),
              (std::vector<unsigned short>{1, 0, 2, 3, 1, 2}));
    grid.getIndexBuffer()->unlock();

    // Setting up the same grid again replaces its buffers. 2 columns by 3 rows need 3 * 4 = 12
    // vertices and 6 cells, so 12 triangles and 36 indices.
    ASSERT_TRUE(grid.initGrid({10, 20}, {110, 320}, 2, 3, nullptr));
    EXPECT_EQ(grid.getNumVertices(), 12u);
    EXPECT_EQ(grid.getIndexBuffer()->getNumIndices(), 36u);
    EXPECT_EQ(grid.getNumPrimitives(), 12u);
    // Vertices run row by row, three to a row here, so index 4 is 1 * 3 + 1. Its x is 10 + 100 / 2
    // = 60 and its y is 20 + 300 / 3 = 120.
    EXPECT_EQ(vertices(grid)[4], (std::vector<float>{60, 120, 0, 1, 0.5f, 1.0f / 3.0f})) << "row 1, column 1";
}

TEST_F(ZKRScreenBlurTest, GridsThatCannotBeDrawnAreRefusedAndDrawNothing)
{
    ZKRScreenGrid grid(*mRenderer);
    // Indices are 16 bits wide. 256 by 256 cells would need 257 * 257 = 66,049 vertices, but 255
    // by 255 need 65,536, whose last index is 65,535.
    for (auto [columns, rows] : {std::pair{0u, 1u}, std::pair{1u, 0u}, std::pair{256u, 256u}})
    {
        SCOPED_TRACE(columns * 1000 + rows);
        EXPECT_FALSE(grid.initGrid({0, 0}, {640, 480}, columns, rows, nullptr));
        EXPECT_EQ(grid.getVertexBuffer(), nullptr);
        EXPECT_FALSE(grid.prepare(*mpDevice));
    }
    EXPECT_TRUE(grid.initGrid({0, 0}, {640, 480}, 255, 255, nullptr)) << "65,536 vertices still index";
    // An unchanged call count across the draw shows that the console's graphics state was not
    // touched.
    unsigned int const calls = GXStandInStateCallCount();
    grid.renderImmediate(*mpDevice);
    EXPECT_EQ(GXStandInStateCallCount(), calls) << "no material: nothing drawn";
}

TEST_F(ZKRScreenBlurTest, AnApplierLackingAnyPieceIsInvalidAndDrawsNothing)
{
    for (char const* missing : {"SourceTexture", "OffsetTexture", "UVOffset", "WiiBlurStrength"})
    {
        SCOPED_TRACE(missing);
        // A new material lacks just one piece, so a refusal can be put down to that piece.
        mResources.material = blurMaterial({missing});
        ZKRScreenBlur blur(*mRenderer, mResources, 0.00375f, 0.00375f);
        EXPECT_FALSE(blur.getApplier().valid());
        EXPECT_FALSE(blur.drawBlurredImageOnScreen());
    }
    mResources.material = blurMaterial();
    // This material has its full set of slots and parameters, which leaves the renders flag as the
    // reason for the refusal.
    mResources.material->renders = false;
    EXPECT_FALSE(ZKRBlurApplier(*mRenderer, mResources, 0, 0).valid()) << "a material that does not render";
    mResources.material = nullptr;
    EXPECT_FALSE(ZKRBlurApplier(*mRenderer, mResources, 0, 0).valid()) << "no material";
}

TEST_F(ZKRScreenBlurTest, TheBlurHandsItsTexturesOffsetAndStrengthToTheMaterial)
{
    mResources.material = blurMaterial();
    FakeMaterial& material = *mResources.material;
    ZKRScreenBlur blur(*mRenderer, mResources, 0.00375f, 0.002f);
    ASSERT_TRUE(blur.getApplier().valid());
    // The cast is unchecked and relies on the fixture's console device having made the blur. The
    // assertion after it catches a null pointer but not a wrong type.
    auto* device = static_cast<RALScreenBlurWii*>(blur.getDeviceBlur());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(const_cast<IZKRTexture*>(material.getTexture(0))->getRALTexture(), device->getTexture());
    EXPECT_EQ(const_cast<IZKRTexture*>(material.getTexture(1))->getRALTexture(), device->getOffsetTexture());

    // Setting the factor fills the four components of the strength parameter and updates the
    // device blur without waiting for a draw.
    blur.setBlurFactor(0.5f);
    EXPECT_EQ(material.floats("WiiBlurStrength"), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f})) << "at once";
    EXPECT_EQ(device->getBlurFactor(), 0.5f);

    EXPECT_TRUE(blur.drawBlurredImageOnScreen());
    EXPECT_EQ(material.floats("UVOffset"), (std::vector<float>{0.00375f, 0.002f, 0, 0}));
    // Flagging leaves the material as it is. The next draw then replaces x with 0.00390625 and
    // keeps y at 0.002.
    blur.flagBlurDirty();
    EXPECT_EQ(material.floats("UVOffset"), (std::vector<float>{0.00375f, 0.002f, 0, 0}))
        << "at the next draw";
    blur.drawBlurredImageOnScreen();
    EXPECT_EQ(material.floats("UVOffset"), (std::vector<float>{0.00390625f, 0.002f, 0, 0}));
}

TEST_F(ZKRScreenBlurTest, ADestroyedApplierLetsItsMaterialGoAndNoLongerWritesIt)
{
    mResources.material = blurMaterial();
    ZKRBlurApplier applier(*mRenderer, mResources, 0.1f, 0.1f);
    applier.destroy();
    // The server's reference is dropped too, so the test holds none and the calls below must cope
    // without a material.
    mResources.material = nullptr;
    applier.updateBlurStrength(1.0f);
    applier.setBlurX(0.5f);
    applier.updateMaterialIfDirty();
    EXPECT_FALSE(applier.valid());
}

TEST_F(ZKRScreenBlurTest, TheRefinerSetsTheGridUpOnItsFirstRefinementAndAtItsEnd)
{
    mResources.material = blurMaterial();
    FakeMaterial& material = *mResources.material;
    ZKRScreenBlur blur(*mRenderer, mResources, 0.25f, 0.25f);
    {
        // The inner scope ends the refiner's life before the last draw, so that the effect of its
        // destructor can be seen.
        ZKRBlurRefiner refiner(blur, *mRenderer);
        ASSERT_TRUE(refiner.refineBlur());
        EXPECT_EQ(material.floats("UVOffset")[0], 0.00390625f) << "set up on the first refinement";
        // 0.25 serves as a marker: a second setup would overwrite it with 0.00390625. Both values
        // are exact in binary, so they can be compared for equality.
        blur.getApplier().setBlurX(0.25f);
        ASSERT_TRUE(refiner.refineBlur());
        EXPECT_EQ(material.floats("UVOffset")[0], 0.25f) << "not again";
        // Puts the marker back, so the value found after the scope must come from the refiner's
        // destructor.
        blur.getApplier().setBlurX(0.25f);
    }
    blur.drawBlurredImageOnScreen();
    EXPECT_EQ(material.floats("UVOffset")[0], 0.00390625f) << "and again at the refiner's end";
}
} // namespace
