// A render list draws quads through real materials, effects and translators read from fixture
// files, on the console device, and the picture is compared with its golden.
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUpdateablesSet.h"
#include "core/xml/XMLTestSupport.h"
#include "render/TexturedQuad.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRScreenGrid.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALTextureWii.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKREffectLoader.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialTranslatorFactory.h"
#include "render/material/ZKRMaterialTranslatorLoader.h"
#include "support/GoldenImage.h"
#include "support/NullResourceManager.h"

#include "console/GXState.h"
#include "console/VI.h"
#include "platform/console/GXDrawing.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace
{
// Reads a file from the materials folder beside the golden pictures, in binary so that the bytes
// arrive unchanged. A file that cannot be opened gives an empty string, not an error here.
std::string fixture(char const* name)
{
    std::ifstream in(std::string(ZK_GOLDEN_DIR) + "/../materials/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A texture of 8 x 8 texels in the console's 32-bit layout, its four 4 x 4 tiles in two colours
// like a chess board.
class CheckerTexture : public IZKRTexture
{
public:
    // The colours are written once, here; afterwards the texels can be reached only through the
    // device texture, as this class's own lock() returns null.
    CheckerTexture(IRALDevice& device, GXColor a, GXColor b)
        : IZKRTexture(ZKUResourceName::sInvalidResourceName)
    {
        mInfo.width = mInfo.height = 8;
        mInfo.mipCount = 1;
        mInfo.surfaceFormat = static_cast<eRALSurfaceFormat>(0);
        // The device texture is owned from here on, and init() must give it its size before it can
        // be locked.
        mTexture.reset(device.createTexture());
        mTexture->init(device, mInfo);
        unsigned int pitch = 0;
        unsigned char* texels = mTexture->lock(pitch, 0, static_cast<eRALCubemapFace>(6));
        for (int tile = 0; tile < 4; ++tile)
        {
            // Tiles are stored left to right, then top to bottom, so 0 and 3 are top left and
            // bottom right and share the first colour.
            GXColor const c = (tile == 0 || tile == 3) ? a : b;
            // A tile is 16 texels of 4 bytes, so tile 3 starts at byte 192. The pitch is not
            // needed, because the tiles follow one another without a gap.
            unsigned char* const at = texels + 64 * tile;
            for (int i = 0; i < 16; ++i)
            {
                // Each tile holds 32 bytes of alpha and red pairs, then 32 bytes of green and blue
                // pairs. Texel 5 has its alpha at byte 10, red at 11, green at 42 and blue at 43.
                at[2 * i] = c.a, at[2 * i + 1] = c.r, at[32 + 2 * i] = c.g, at[33 + 2 * i] = c.b;
            }
        }
        mTexture->unlock();
    }
    ZKUResourceName const& getResourceName() const override { return ZKUResourceName::sInvalidResourceName; }
    ZKUResourceType getResourceType() const override { return getStaticResourceType(); }
    unsigned int getResourceSize() const override { return 0; }
    unsigned char* lock(unsigned int&, unsigned int, eRALCubemapFace) override { return nullptr; }
    void unlock() override {}
    RALTextureInfo const& getRalInfo() const override { return mInfo; }
    bool copyTexelsFromBitmap(unsigned char*, unsigned char const*, unsigned int) const override
    {
        return false;
    }
    void getColorValueForPixel(unsigned char const*, unsigned int, unsigned int, unsigned int,
                               ZKUColor&) const override
    {
    }
    IRALTexture* getRALTexture() override { return mTexture.get(); }
    // The slot is given a bare pointer, so the texture has to stay alive until the drawing is
    // done.
    void bind(RALEffectTextureInfo const& slot) const override { slot.setTexture(mTexture.get()); }

private:
    RALTextureInfo mInfo;
    std::unique_ptr<IRALTexture> mTexture;
};

// Serves the fixture translator for every translator name.
class FixtureResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        return type == kResourceTypeMatT ? translator : nullptr;
    }
    // Null until the fixture's constructor has loaded it; an effect loaded earlier would be given
    // no translator.
    ZKURefCountedConstPtr<IZKUResource> translator;
};

// Brings up a renderer on the console device with the fixture translator loaded, and offers
// helpers that make effects and materials from it. The renderer sits in an optional so that its
// life can begin after the message bus is set and end before the bus is taken away.
class MaterialPictureTest : public MessageTest
{
protected:
    MaterialPictureTest()
    {
        // The message types and the bus come first, so that they are in place when the renderer is
        // made.
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        IZKUMessageHandler::setMessageManager(&mBus);
        VIStandInSetHeadless(true);
        GXStandInReset();
        mRenderer.emplace(mBus, new RALDeviceWii(nullptr), mIds, mTime);
        RALSetupInfo setup;
        setup.antiAliasing = false;
        EXPECT_EQ(mRenderer->init(nullptr, setup, true), 0x20000u);
        mpDevice = mRenderer->getRALDevice();

        // Loading waits until the renderer is up because the string converter comes from its
        // device. The loaders for the parameter translators must be added before load() can use
        // them.
        ZKRMaterialTranslatorLoader translators;
        translators.addParamTranslatorLoaders(mpDevice->getStringToEnumConverter());
        ZKRMaterialTranslatorFactory factory;
        MemoryFile file(fixture("ParamTrans.trn"));
        mResources.translator = translators.load(ZKUResourceName(u"Effects/ParamTrans.trn"), file, factory,
                                                 mResources, kAllocBucketGeneral);
    }
    ~MaterialPictureTest() override
    {
        // Without this the renderer would be destroyed with the members, after the bus has been
        // cleared.
        mRenderer.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // The argument picks only the file contents; each effect carries the same resource name. The
    // result is null if the file does not load as an effect, which the tests check before going
    // on.
    ZKURefCountedPtr<ZKREffect> effect(char const* name)
    {
        ZKREffectLoader loader(*mpDevice, eFXQuality{2});
        ZKUTemplatedResourceFactory<ZKREffect> factory;
        MemoryFile file(fixture(name));
        ZKURefCountedConstPtr<IZKUResource> const loaded = loader.load(
            ZKUResourceName(u"effects/fixture.xml"), file, factory, mResources, kAllocBucketGeneral);
        return const_cast<ZKREffect*>(dynamic_cast<ZKREffect const*>(loaded.get()));
    }
    ZKURefCountedPtr<ZKRMaterial> material(ZKURefCountedPtr<ZKREffect> const& on, IZKRTexture const& texture)
    {
        ZKURefCountedPtr<ZKRMaterial> made(
            new ZKRMaterial(ZKUResourceName(u"materials/quad.zkmat"), mTime, mUpdateables));
        made->setEffect(on);
        // The handle is looked up by name in the material, so the effect that declares the slot
        // must be set first. Only the address of the texture is passed, and the tests keep their
        // own references to it while drawing.
        made->setTextureParam(made->getTextureHandle("texture0"), &texture);
        return made;
    }
    // The whole picture, 640 wide and 456 high.
    GoldenPicture picture() const { return gxtest::grab(0, 0, 640, 456); }

    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    ZKUpdateablesSet mUpdateables;
    FixtureResources mResources;
    std::optional<ZKRRenderer> mRenderer;
    // Borrowed from the renderer, and valid only as long as it lives.
    IRALDevice* mpDevice = nullptr;
};

TEST_F(MaterialPictureTest, TwoTexturedQuadsAndABlendedOneOverThem)
{
    ZKURefCountedPtr<ZKREffect> const textured = effect("textured.xml");
    ZKURefCountedPtr<ZKREffect> const blended = effect("blended.xml");
    ASSERT_TRUE(textured && blended);
    // These references are held to the end of the test, past the moment the picture is taken.
    ZKURefCountedPtr<IZKRTexture> const warm(
        new CheckerTexture(*mpDevice, {255, 160, 0, 255}, {120, 40, 0, 255}));
    ZKURefCountedPtr<IZKRTexture> const cool(
        new CheckerTexture(*mpDevice, {0, 120, 255, 255}, {0, 40, 90, 255}));
    ZKURefCountedPtr<IZKRTexture> const white(
        new CheckerTexture(*mpDevice, {255, 255, 255, 255}, {200, 200, 200, 255}));
    ZKURefCountedPtr<ZKRMaterial> const left = material(textured, *warm);
    ZKURefCountedPtr<ZKRMaterial> const right = material(textured, *cool);
    ZKURefCountedPtr<ZKRMaterial> const glass = material(blended, *white);
    float const tint[4] = {0.2f, 1.0f, 0.2f, 0.5f};
    // sizeof gives the 16 bytes of the whole array here, since tint is an array and not a pointer.
    glass->getParam(RALEffectSemantic("Tint"))->setValue(ZKRMaterialParamConstValue{tint, sizeof tint});
    // The order checked below rests on this difference: the blended material asks to be sorted by
    // distance and the textured one does not.
    ASSERT_TRUE(glass->getSortByDistance());
    ASSERT_FALSE(left->getSortByDistance());

    // With view and projection both identity, the translations below are already clip space
    // positions: a quad at x = -0.3 is centred three tenths of the way from the middle to the left
    // edge.
    mRenderer->setView(ZKUTransform::identity(), ZKUVector3(0, 0, 0));
    mRenderer->setProj(ZKUTransform::identity());
    mpDevice->clearBuffers(true, true, true, ZKUColor(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    TexturedQuad quad(*mRenderer->getBufferMgr());
    ZKUTransform atLeft, atRight, inFront;
    atLeft.setTranslation(ZKUVector3(-0.3f, 0.1f, -0.5f));
    atRight.setTranslation(ZKUVector3(0.3f, 0.1f, -0.5f));
    // Depth on this device runs from -1 at the near plane to 0 at the far one, so -0.6 is in front
    // of the other two at -0.5.
    inFront.setTranslation(ZKUVector3(0.0f, -0.1f, -0.6f));
    ZKRMaterialModeManager modes;
    ZKRBatchedRenderList list(mIds, modes);
    ZKRPerspectiveCamera camera;
    // Added first although it has to be drawn last, so a list that merely kept the order of adding
    // would fail the check below. The list takes the addresses of the transforms, which therefore
    // must last until render().
    list.add(&quad, glass.get(), &inFront, camera, ZKUVector3(0, 0, -0.6f), nullptr, nullptr);
    list.add(&quad, left.get(), &atLeft, camera, ZKUVector3(-0.3f, 0, -0.5f), nullptr, nullptr);
    list.add(&quad, right.get(), &atRight, camera, ZKUVector3(0.3f, 0, -0.5f), nullptr, nullptr);
    list.render(*mpDevice);
    EXPECT_EQ(list[2].material, glass.get()) << "the blended quad last";
    EXPECT_TRUE(matchesGolden("material_quads", picture()));
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// A screen grid drawn at once under its pixel projection between two quads in perspective: the grid
// puts the viewer's projection and view back, so the second quad, drawn after it, is the mirror
// image of the first about the middle of the picture.
TEST_F(MaterialPictureTest, AScreenGridDrawnAtOnceLeavesTheViewerToTheNextQuad)
{
    ZKURefCountedPtr<ZKREffect> const textured = effect("textured.xml");
    ASSERT_TRUE(textured);
    ZKURefCountedPtr<IZKRTexture> const warm(
        new CheckerTexture(*mpDevice, {255, 160, 0, 255}, {120, 40, 0, 255}));
    ZKURefCountedPtr<IZKRTexture> const cool(
        new CheckerTexture(*mpDevice, {0, 120, 255, 255}, {0, 40, 90, 255}));
    // Warm for the quads and cool for the grid, so the picture shows which is which.
    ZKURefCountedPtr<ZKRMaterial> const quadMaterial = material(textured, *warm);
    ZKURefCountedPtr<ZKRMaterial> const gridMaterial = material(textured, *cool);

    // Sixty degrees of view from 0.1 to 10 on the 640 x 456 picture, from half a unit back.
    float const f = 1.7320508f;
    // The bottom row makes w equal to -z. At z = -0.1 the depth is (0.01 - 1) / 9.9 = -0.1, which
    // divided by w = 0.1 gives -1; at z = -10 it is 0. The x scale is narrowed by 456 / 640, to
    // about 1.234, so that squares stay square.
    ZKUTransform const proj(
        ZKUMatrix(f * 456.0f / 640.0f, 0, 0, 0, 0, f, 0, 0, 0, 0, -0.1f / 9.9f, -1.0f / 9.9f, 0, 0, -1, 0));
    ZKUTransform view;
    view.setTranslation(ZKUVector3(0, 0, -0.5f));
    mRenderer->setProj(proj);
    // The viewer's position is given separately and must agree with the view: moving the world by
    // -0.5 puts the viewer at 0.5.
    mRenderer->setView(view, ZKUVector3(0, 0, 0.5f));
    mpDevice->clearBuffers(true, true, true, ZKUColor(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    TexturedQuad quad(*mRenderer->getBufferMgr());
    ZKRMaterialModeManager modes;
    ZKRBatchedRenderList list(mIds, modes);
    ZKRPerspectiveCamera camera;
    // Draws at once instead of collecting, so the grid really falls between the two quads. The
    // reset empties the list; otherwise the second call would draw the first quad again.
    auto drawQuadAt = [&](ZKUTransform const& place)
    {
        list.add(&quad, quadMaterial.get(), &place, camera, place.getTranslation(), nullptr, nullptr);
        list.render(*mpDevice);
        list.reset();
    };
    ZKUTransform atLeft, atRight;
    // The quads are 1.5 units from the viewer, so their centres lie at 0.6 * 1.234 / 1.5, about
    // 0.49, to either side of the middle, or near columns 162 and 478.
    atLeft.setTranslation(ZKUVector3(-0.6f, 0.0f, -1.0f));
    atRight.setTranslation(ZKUVector3(0.6f, 0.0f, -1.0f));

    drawQuadAt(atLeft);
    ZKRScreenGrid grid(*mRenderer);
    ASSERT_TRUE(grid.initGrid({240, 300}, {400, 420}, 2, 2, gridMaterial.get()));
    grid.renderImmediate(*mpDevice);
    // Compared exactly, without tolerance: the grid has to put back the very values it found.
    // Checking before the second quad names the wrong element, where the picture would only
    // differ.
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_EQ(mRenderer->getProj()(row, column), proj(row, column)) << row << ", " << column;
            EXPECT_EQ(mRenderer->getView()(row, column), view(row, column)) << row << ", " << column;
        }
    }
    drawQuadAt(atRight);
    EXPECT_TRUE(matchesGolden("screen_grid_between_quads", picture()));
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
