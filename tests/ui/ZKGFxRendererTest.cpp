// The Flash renderer on the console device with buffers that note their locks, over a UI material
// that notes what it is told: the display's frame and background, the blend stack, fills and their
// additive pass, bitmap batches, and draws whose streaming lock fails.
#include "render/RecordingBufferDevice.h"

#include "console/GXState.h"
#include "console/MTX.h"
#include "console/VI.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKURect.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "flashkit/GImage.h"
#include "input/IZKWindow.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "support/NullResourceManager.h"
#include "ui/IZKGFxMaterial.h"
#include "ui/ZKGFxRenderer.h"
#include "ui/ZKGFxImageInfo.h"
#include "ui/ZKGFxRendererCreator.h"
#include "ui/ZKGFxTexture.h"
#include "ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
class ZKGFxRendererTestWindow : public IZKWindow
{
public:
    // The viewport arithmetic in the tests rests on this 640 x 480 size.
    void getRect(ZKURect& rect) const override { rect = ZKURect{0, 0, 640, 480}; }
};

// Notes blend modes, combiner stages, alpha blending and draws (with the projection's last row at
// the time, so a test sees whether the display's orthographic projection was in place).
class ZKGFxRendererTestMaterial : public IZKGFxMaterial
{
public:
    bool init(ZKURefCountedPtr<IZKRMaterial> const&) override { return true; }
    void disableAllTexCoordGen() override {}
    void resetStates() override { log.push_back("reset"); }
    void drawGeometry(IRALDevice& device, ZKRGeometryData& geometry) override
    {
        // The corner element is 1 in an orthographic projection and 0 in a perspective one, which
        // tells the two apart at the moment of the draw.
        log.push_back(gR->getProj()(3, 3) == 1.0f ? "draw ortho" : "draw");
        // Passing the geometry on lets the buffers and the renderer's counters see a real draw.
        geometry.submit(device);
    }
    void endFrame() override {}
    // Just the last setting is kept, so tests read it after the draw they care about.
    void setAlphaBlending(bool enable) override { alphaBlending = enable; }
    void setColorFactor(ZKUColor const& colour) override { colours.push_back(colour); }
    void setMipmapBias(float) override {}
    void setWriteZ(bool enable) override { log.push_back(enable ? "writeZ on" : "writeZ off"); }
    void setZMode(eUIZMode mode) override { log.push_back("zmode " + std::to_string(mode)); }
    void setTextureTransform(ZKUTransform const& transform, unsigned int) override { textureTransform = transform; }
    void setUVGenEnable(bool, unsigned int) override {}
    void setColorWrite(eColorWrite mode) override { log.push_back("colour write " + std::to_string(mode)); }
    void setStencilEnable(bool enable) override { log.push_back(enable ? "stencil on" : "stencil off"); }
    void setStencilState(eStencilState state) override { log.push_back("stencil " + std::to_string(state)); }
    void setStencilRef(unsigned int reference) override { log.push_back("ref " + std::to_string(reference)); }
    void setTextureWrapMode(int, unsigned int) override {}
    void setTextureStageDesc(eTextureStageDesc desc) override { log.push_back("stage " + std::to_string(desc)); }
    void setBlendMode(unsigned int mode) override { log.push_back("blend " + std::to_string(mode)); }
    void setTexture(IZKRTexture const*, unsigned int) override {}
    void setSampleMode(int) override {}

    std::vector<std::string> log;
    std::vector<ZKUColor> colours;
    ZKUTransform textureTransform;
    bool alphaBlending = false;

    // Whole entries are compared, so counting "draw" leaves out "draw ortho".
    long count(char const* entry) const { return std::count(log.begin(), log.end(), entry); }
};

// The console device answering the depth-stencil format a test chooses.
class ZKGFxRendererTestDevice : public RecordingBufferDevice
{
public:
    // Read from the field on each call, so a test can change the format between two displays of
    // the same renderer.
    eRALSurfaceFormat getDepthAndStencilFormat() override { return depthStencil; }
    eRALSurfaceFormat depthStencil = kRALSurfaceFormat_None;
};

class ZKGFxRendererTest : public MessageTest
{
protected:
    ZKGFxRendererTest()
    {
        // Message types and bus are in place before the device and the renderers are made. A later
        // test sends a device reset over this bus and expects the textures to hear it.
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        IZKUMessageHandler::setMessageManager(&mBus);
        VIStandInSetHeadless(true);
        GXStandInReset();
        // The pointer is kept beside the renderer so that tests can choose formats, make creation
        // fail and read the noted locks.
        mpDevice = new ZKGFxRendererTestDevice();
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
        RALSetupInfo setup;
        setup.antiAliasing = false;
        mRenderer->init(nullptr, setup, true);
        // Built last because it takes the device that mRenderer has just initialised.
        mUI.emplace(mWindow, *mpDevice, mResources, mMaterial);
    }
    ~ZKGFxRendererTest() override
    {
        // The reverse of the order of construction, and done by hand so that both renderers are
        // gone before the bus is uninstalled. Left to the members' own destruction, they would go
        // after it.
        mUI.reset();
        mRenderer.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // Movie space is 640 x 480 like the window, so with the default viewport one movie unit is one
    // pixel. The default background has zero alpha and draws nothing.
    void begin(GColor background = 0, GViewport viewport = fullWindow())
    {
        mUI->BeginDisplay(background, viewport, 0.0f, 640.0f, 0.0f, 480.0f);
        // Drops what BeginDisplay itself wrote, so the log holds just the states of the calls
        // under test. The noted colours are not cleared.
        mMaterial.log.clear();
    }
    static GViewport fullWindow()
    {
        GViewport viewport;
        viewport.Width = 640;
        viewport.Height = 480;
        return viewport;
    }
    void drawQuad()
    {
        mUI->SetVertexData(mQuad, 4, GRenderer::Vertex_XY16i);
        mUI->SetIndexData(mIndices, 6, GRenderer::Index_16);
        // Two triangles over four vertices, which covers the rectangle from (0, 0) to (100, 50).
        mUI->DrawIndexedTriList(0, 0, 4, 0, 2);
    }
    GRenderer::Stats stats()
    {
        GRenderer::Stats out;
        // True also clears the counters, so each call reports the draws since the one before. The
        // tests that loop over cases depend on it.
        mUI->GetRenderStats(&out, true);
        return out;
    }

    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    NullResourceManager mResources;
    ZKGFxRendererTestWindow mWindow;
    ZKGFxRendererTestMaterial mMaterial;
    ZKGFxRendererTestDevice* mpDevice = nullptr;
    std::optional<ZKRRenderer> mRenderer;
    std::optional<ZKGFxRenderer> mUI;
    // A kit texture of an image of that format and size, filled with value, mips levels given.
    GPtr<ZKGFxTexture> texture(GImage::ImageFormat format, int width, int height, unsigned mips = 1,
                               unsigned char value = 200)
    {
        GPtr<GImage> const image = GPtr<GImage>::Adopt(GImage::Create(format, width, height));
        image->MipMapCount = mips;
        // Twice the size of the first level leaves room for the smaller ones. A 16 x 16 DXT1 image
        // with four levels needs 128 + 32 + 8 + 8 = 176 bytes, within the 256 given.
        image->Data.assign(image->Data.size() * 2, value);
        GPtr<ZKGFxTexture> const made = GPtr<ZKGFxTexture>::Adopt(static_cast<ZKGFxTexture*>(mUI->CreateTexture()));
        // The result is not returned, so callers that expect a refusal ask IsDataValid instead.
        made->InitTexture(image.GetPtr());
        return made;
    }

    std::int16_t mQuad[8] = {0, 0, 100, 0, 100, 50, 0, 50};
    std::uint16_t mIndices[6] = {0, 1, 2, 0, 2, 3};
};

TEST_F(ZKGFxRendererTest, TheBackgroundIsDrawnInTheDisplaysProjectionOnlyWhenItShows)
{
    // The scene's perspective projection, as the display finds it.
    mRenderer->setProj(ZKUTransform(ZKUMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -1, 0)));
    // Called directly because begin() would clear the log, and the background's draw is the very
    // thing counted here.
    mUI->BeginDisplay(0xFF102030u, fullWindow(), 0.0f, 640.0f, 0.0f, 480.0f);
    EXPECT_EQ(mMaterial.count("draw ortho"), 1) << "after the orthographic projection is in place";
    EXPECT_EQ(mMaterial.count("draw"), 0);
    EXPECT_FALSE(mMaterial.alphaBlending) << "an opaque background is not blended";
    mUI->EndDisplay();

    mMaterial.log.clear();
    // The alpha byte is zero, so white or not the background does not show and no draw is made.
    mUI->BeginDisplay(0x00FFFFFFu, fullWindow(), 0.0f, 640.0f, 0.0f, 480.0f);
    EXPECT_EQ(mMaterial.count("draw ortho") + mMaterial.count("draw"), 0);
    mUI->EndDisplay();
    EXPECT_EQ(mRenderer->getProj()(3, 3), 0.0f) << "the projection before the display is back";
}

TEST_F(ZKGFxRendererTest, AViewportPastTheWindowMapsOnlyTheVisiblePartOfTheMovie)
{
    // 1280 pixels wide from -320: the window shows the movie's middle half, 160 to 480.
    GViewport viewport = fullWindow();
    // At 1280 pixels for 640 units a unit is 2 pixels wide. The window's left edge lies 320 pixels
    // into the viewport, at unit 160, and its right edge at pixel 960, unit 480.
    viewport.Left = -320;
    viewport.Width = 1280;
    begin(0, viewport);
    drawQuad();
    ZKUTransform const& view = mRenderer->getView();
    // The edges of the visible part must land on -1 and 1. The scale is 2 / 320 = 0.00625 and the
    // offset -2, so 160 gives 1 - 2 = -1 and 480 gives 3 - 2 = 1.
    EXPECT_FLOAT_EQ(view(0, 0) * 160.0f + view(0, 3), -1.0f);
    EXPECT_FLOAT_EQ(view(0, 0) * 480.0f + view(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(view(1, 1) * 0.0f + view(1, 3), 1.0f) << "the top of the movie at the top";
    mUI->EndDisplay();
}

TEST_F(ZKGFxRendererTest, TheBlendStackKeepsInheritedBlendsAndRestoresAMultiply)
{
    begin();
    // Popping an empty stack, here and again as the last call, must write no blend.
    mUI->PopBlendMode();
    mUI->PushBlendMode(GRenderer::Blend_Normal);
    mUI->PushBlendMode(GRenderer::Blend_Multiply);
    mUI->PushBlendMode(GRenderer::Blend_Layer);
    mUI->PushBlendMode(static_cast<GRenderer::BlendType>(4));
    mUI->PopBlendMode();
    mUI->PopBlendMode();
    mUI->PopBlendMode();
    mUI->PopBlendMode();
    mUI->PopBlendMode();
    std::vector<std::string> blends;
    std::copy_if(mMaterial.log.begin(), mMaterial.log.end(), std::back_inserter(blends),
                 [](std::string const& e) { return e.rfind("blend", 0) == 0; });
    // Normal and Layer write nothing of their own. Multiply writes 3 and the cast mode 4; once
    // mode 4 is gone, the Multiply beneath the Layer is written again, and with the Multiply gone
    // the blend falls back to 0.
    EXPECT_EQ(blends, (std::vector<std::string>{"blend 3", "blend 4", "blend 3", "blend 0"}));
    mUI->EndDisplay();
}

TEST_F(ZKGFxRendererTest, BitmapFillsWithAddedColourAboveOneTakeASecondPass)
{
    struct Case
    {
        float add;
        unsigned draws;
    };
    for (Case const c : {Case{1.0f, 1}, Case{2.0f, 2}})
    {
        begin();
        GRenderer::Cxform cxform;
        // The second column holds what is added to red, on a scale of 0 to 255. An addition of 1
        // stays in a single pass, while 2 needs the extra one.
        cxform.M[0][1] = c.add;
        mUI->SetCxform(cxform);
        GRenderer::FillTexture fill;
        mUI->FillStyleBitmap(&fill);
        drawQuad();
        GRenderer::Stats const s = stats();
        EXPECT_EQ(s.Primitives, c.draws) << c.add;
        EXPECT_EQ(s.Triangles, 2 * c.draws) << c.add;
        if (c.draws == 2)
        {
            EXPECT_EQ(mMaterial.count("stage 3"), 1) << "the additive stage";
            // The colour list runs on across cases, so the last entry is the one of the additive
            // pass: 2 on the 255 scale.
            EXPECT_FLOAT_EQ(mMaterial.colours.back().r, 2.0f / 255.0f);
        }
        mUI->EndDisplay();
    }
}

TEST_F(ZKGFxRendererTest, BitmapsGoInBatchesOf192Quads)
{
    GPtr<GTexture> const texture = GPtr<GTexture>::Adopt(mUI->CreateTexture());
    GPtr<GImage> const image = GPtr<GImage>::Adopt(new GImage);
    image->Format = GImage::Image_A_8;
    image->Width = 8;
    image->Height = 4;
    image->Data.assign(32, 200);
    ASSERT_TRUE(texture->InitTexture(image.GetPtr()));
    // One more than a batch holds, so a second batch with a single quad has to follow.
    std::vector<GRenderer::BitmapDesc> quads(193);
    begin();
    mpDevice->locks.clear();
    mUI->DrawBitmaps(quads.data(), 193, 0, 193, texture.GetPtr(), GMatrix2D());
    GRenderer::Stats const s = stats();
    EXPECT_EQ(s.Primitives, 2u);
    // Two triangles for each of the 193 quads.
    EXPECT_EQ(s.Triangles, 386u);
    EXPECT_EQ(mMaterial.count("stage 5"), 1) << "one-channel textures draw as glyphs";
    ASSERT_GE(mpDevice->locks.size(), 2u);
    // Quads are written as six vertices of 20 bytes, without shared corners: 192 x 6 x 20 = 23040
    // bytes, then 120 for the quad left over. The last two locks are taken because others may come
    // before them.
    EXPECT_EQ(mpDevice->locks[mpDevice->locks.size() - 2].size, 192u * 6u * 20u);
    EXPECT_EQ(mpDevice->locks.back().size, 6u * 20u);
    mUI->EndDisplay();
}

TEST_F(ZKGFxRendererTest, NestedMasksUseStencilLevelsWhenTheFormatHasAStencilElseTheDepthBuffer)
{
    auto const masks = [this](unsigned format)
    {
        // Set before the display begins, so that its masks are handled for this format.
        mpDevice->depthStencil = static_cast<eRALSurfaceFormat>(format);
        begin();
        mUI->BeginSubmitMask(GRenderer::Mask_Clear);
        mUI->EndSubmitMask();
        // An increment nests inside the mask before it, while Clear starts again at the first
        // level whatever was nested.
        mUI->BeginSubmitMask(GRenderer::Mask_Increment);
        mUI->EndSubmitMask();
        mUI->BeginSubmitMask(GRenderer::Mask_Clear);
        // Called without ending the last mask, so it must itself bring back colour writes.
        mUI->DisableMask();
        mUI->EndDisplay();
        std::vector<std::string> states;
        // Drops combiner stages, resets and blends, which leaves the colour, stencil and depth
        // states in the order written.
        std::copy_if(mMaterial.log.begin(), mMaterial.log.end(), std::back_inserter(states),
                     [](std::string const& e) { return e.rfind("stage", 0) != 0 && e != "reset" && e.rfind("blend", 0) != 0; });
        return states;
    };
    for (unsigned format : {17u, 19u, 21u})
    {
        // The increment is submitted against reference 1, the level of the outer mask, and content
        // after it is tested against 2. The second Clear goes back to reference 1.
        EXPECT_EQ(masks(format),
                  (std::vector<std::string>{"colour write 0", "stencil on", "stencil 0", "ref 1", "colour write 2",
                                            "stencil 3", "ref 1", "colour write 0", "stencil on", "stencil 1",
                                            "ref 1", "colour write 2", "stencil 3", "ref 2", "colour write 0",
                                            "stencil on", "stencil 0", "ref 1", "colour write 2", "stencil off"}))
            << format;
    }
    // The depth route has no levels. An increment keeps depth writes off, so the outer mask's
    // depth stays as it was and the same test, zmode 1, follows it.
    EXPECT_EQ(masks(18),
              (std::vector<std::string>{"colour write 1", "writeZ on", "zmode 3", "colour write 2", "writeZ off",
                                        "zmode 1", "colour write 0", "writeZ off", "zmode 0", "colour write 2",
                                        "writeZ off", "zmode 1", "colour write 1", "writeZ on", "zmode 3",
                                        "colour write 2", "writeZ off", "zmode 0"}));
}

TEST_F(ZKGFxRendererTest, WithoutTheUIMaterialTheRendererStepGivesNoRendererAndSaysWhy)
{
    UIReportCapture reports;
    // The null resource manager has no material to offer, so the creation step has to stop there.
    ZKGFxRendererCreator creator(mWindow, *mpDevice, mResources);
    EXPECT_FALSE(creator.createRenderer());
    EXPECT_TRUE(reports.contains("Materials/GFxUI.zkmat")) << "named in the report";
}

TEST_F(ZKGFxRendererTest, AFailedStreamingLockDrawsNothing)
{
    // Raised after the fixture has built the UI renderer, so construction succeeds and the failure
    // first matters when the quad is streamed.
    mpDevice->failCreation = true;
    begin();
    mUI->FillStyleColor(0xFF00FF00u);
    drawQuad();
    GRenderer::Stats const s = stats();
    // Counters rise only for draws that are really made, so a failed lock leaves them at zero.
    EXPECT_EQ(s.Primitives, 0u);
    EXPECT_EQ(s.Triangles, 0u);
    EXPECT_EQ(mMaterial.count("draw ortho"), 0);
    mUI->EndDisplay();
}
} // namespace

namespace
{
// Counts what a kit texture tells its handlers and makes its data again when asked.
class ZKGFxRendererTestHandler : public GTexture::ChangeHandler
{
public:
    void OnChange(GRenderer*, GTexture::ChangeType type) override { events.push_back(type); }
    std::vector<GTexture::ChangeType> events;
};

TEST_F(ZKGFxRendererTest, KitImagesBecomePowerOfTwoTexturesWithTheirMipChains)
{
    struct Case
    {
        GImage::ImageFormat format;
        int width, height;
        // The levels the image brings; the last number of each case is what the texture ends up
        // with.
        unsigned mips;
        unsigned paddedWidth, paddedHeight, levels;
        eRALSurfaceFormat surface;
    };
    // 100 x 30 is rounded up to 128 x 32. The one-channel image gets a chain of its own, 64, 32,
    // 16, 8, 4 and 2, which makes six levels. The DXT1 image brings 16, 8, 4 and 2, and the
    // texture stops at 4, the size of one compressed block.
    for (Case const c : {Case{GImage::Image_RGBA_8888, 100, 30, 1, 128, 32, 1, kRALSurfaceFormat_RGBA8},
                         Case{GImage::Image_A_8, 64, 64, 1, 64, 64, 6, kRALSurfaceFormat_A8},
                         Case{GImage::Image_RGB_888, 64, 64, 1, 64, 64, 1, kRALSurfaceFormat_RGBA8},
                         Case{GImage::Image_DXT1, 16, 16, 4, 16, 16, 3, kRALSurfaceFormat_DXT1}})
    {
        GPtr<ZKGFxTexture> const made = texture(c.format, c.width, c.height, c.mips);
        ASSERT_TRUE(made->IsDataValid()) << c.format;
        RALTextureInfo const& info = made->getZKRTexture()->getRalInfo();
        EXPECT_EQ(info.width, c.paddedWidth) << c.format;
        EXPECT_EQ(info.height, c.paddedHeight) << c.format;
        EXPECT_EQ(info.mipCount, c.levels) << c.format;
        EXPECT_EQ(info.surfaceFormat, c.surface) << c.format;
        EXPECT_EQ(made->GetWidth(), c.width) << "the kit is told the image's own size";
        EXPECT_EQ(made->GetHeight(), c.height);
    }
    unsigned int pitch = 0;
    GPtr<ZKGFxTexture> const alpha = texture(GImage::Image_A_8, 64, 64);
    // Level 5 of a 64-wide texture is 64 / 32 = 2 wide. Averaging equal texels keeps their value,
    // so 200 must survive every halving.
    unsigned char const* const level5 = alpha->getZKRTexture()->lock(pitch, 5, kRALCubemapFace_None);
    ASSERT_NE(level5, nullptr);
    EXPECT_EQ(level5[0], 200) << "the 2 x 2 level halved from the image";
    alpha->getZKRTexture()->unlock();

    UIReportCapture reports;
    // A format without a device counterpart still gives a texture object, but one that holds no
    // data.
    EXPECT_FALSE(texture(GImage::Image_DXT3, 16, 16)->IsDataValid());
    EXPECT_TRUE(reports.contains("16 x 16 in kit format 11 has no device texture"));
}

TEST_F(ZKGFxRendererTest, UpdatesWriteIntoOneByteTilesAndOnlyLostContentsAreMadeAgain)
{
    GPtr<ZKGFxTexture> const dynamic = GPtr<ZKGFxTexture>::Adopt(static_cast<ZKGFxTexture*>(mUI->CreateTexture()));
    // Made from a size and a format alone, so no image stands behind its contents. That sets it
    // apart from the other texture when the device is reset.
    ASSERT_TRUE(dynamic->InitTexture(16, 8, GImage::Image_A_8, 1, 0, 0));
    GPtr<GImage> const glyphs = GPtr<GImage>::Adopt(GImage::Create(GImage::Image_A_8, 2, 1));
    glyphs->Data = {7, 9};
    GTexture::UpdateRect rect;
    // Chosen to fall inside a tile on both axes: 9 is one past the first tile's 8 columns and 5 is
    // one past its 4 rows.
    rect.DestX = 9;
    rect.DestY = 5;
    rect.Right = 2;
    rect.Bottom = 1;
    ASSERT_TRUE(dynamic->Update(0, 1, &rect, glyphs.GetPtr()));
    unsigned int pitch = 0;
    unsigned char const* const texels = dynamic->getZKRTexture()->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(texels, nullptr);
    // Tiles are 8 x 4 texels of one byte, 32 bytes each, and four rows of pitch make up a row of
    // tiles. With a pitch of 16 the offset is 64 + 32 + 8 + 1 = 105.
    std::size_t const at = 4 * pitch + 32 + 8 + 1; // (9, 5): tile row 1, tile 1, row 1, column 1
    EXPECT_EQ(texels[at], 7);
    EXPECT_EQ(texels[at + 1], 9);
    dynamic->getZKRTexture()->unlock();

    GPtr<ZKGFxTexture> const image = texture(GImage::Image_RGBA_8888, 8, 8);
    ZKGFxRendererTestHandler dynamicHears;
    ZKGFxRendererTestHandler imageHears;
    dynamic->AddChangeHandler(&dynamicHears);
    image->AddChangeHandler(&imageHears);
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, true));
    // The texture without an image has to be filled again by its owner, so its handler is told
    // that the data is gone.
    EXPECT_EQ(dynamicHears.events, std::vector<GTexture::ChangeType>{GTexture::Change_DataLost});
    EXPECT_TRUE(imageHears.events.empty()) << "a texture made from an image keeps its contents";

    // The textures outlive their renderer here. On its way out it tells their handlers, and
    // afterwards they hold neither data nor a renderer.
    mUI.reset();
    EXPECT_EQ(imageHears.events, std::vector<GTexture::ChangeType>{GTexture::Change_RendererReleased});
    EXPECT_FALSE(image->IsDataValid());
    EXPECT_EQ(image->GetRenderer(), nullptr);
    // The handlers are declared after the textures and so are destroyed before them. Taking them
    // off the lists first keeps a texture from holding a pointer to a dead handler.
    dynamic->RemoveChangeHandler(&dynamicHears);
    image->RemoveChangeHandler(&imageHears);
}

TEST_F(ZKGFxRendererTest, CapsLineStripsAndBitmapFillsFollowTheKitsContract)
{
    GRenderer::RenderCaps caps;
    ASSERT_TRUE(mUI->GetRenderCaps(&caps));
    EXPECT_EQ((std::vector<unsigned>{caps.CapBits, caps.VertexFormats, caps.BlendModes, caps.MaxTextureSize}),
              (std::vector<unsigned>{0x104, 0x1B, 0x36B, 1024}));

    // Five vertices of two 16-bit numbers, 4 bytes each; the last repeats the first to close the
    // square.
    std::int16_t const line[10] = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
    begin();
    mUI->SetVertexData(line, 5, GRenderer::Vertex_XY16i);
    mUI->LineStyleColor(0xFF00FF00u);
    mpDevice->locks.clear();
    // Three lines from vertex 1 use vertices 1 to 4 and just fit. From vertex 2 they would need
    // vertex 5, one past the end, so the second strip is dropped whole, without a lock.
    mUI->DrawLineStrip(1, 3);
    mUI->DrawLineStrip(2, 3);
    GRenderer::Stats const strip = stats();
    EXPECT_EQ(strip.Lines, 3u) << "a strip past the vertex array draws nothing";
    EXPECT_EQ(strip.Primitives, 1u);
    ASSERT_EQ(mpDevice->locks.size(), 1u);
    EXPECT_EQ(mpDevice->locks[0].size, 4u * 4u) << "n lines copy n + 1 vertices";
    mUI->SetIndexData(mIndices, 3, GRenderer::Index_16);
    // The strip copied just part of the array, so the list cannot reuse that upload and has to
    // send all 5 x 4 = 20 bytes.
    mUI->DrawIndexedTriList(0, 0, 5, 0, 1);
    EXPECT_EQ(mpDevice->locks.back().size, 5u * 4u) << "a triangle list after a strip uploads the whole array";

    GPtr<ZKGFxTexture> const bitmap = texture(GImage::Image_RGBA_8888, 100, 30);
    GRenderer::FillTexture fill;
    fill.pTexture = bitmap.GetPtr();
    mUI->FillStyleBitmap(&fill);
    drawQuad();
    // The device texture is padded to 128 x 32, yet 100 units must reach 1.0 and not 100 / 128.
    // The transform goes by the size the kit was told.
    EXPECT_FLOAT_EQ(mMaterial.textureTransform(0, 0) * 100.0f, 1.0f) << "the reported width spans the texture";
    EXPECT_FLOAT_EQ(mMaterial.textureTransform(1, 1) * 30.0f, 1.0f);
    mUI->EndDisplay();
}

TEST_F(ZKGFxRendererTest, GouraudFillsPickTheirCombinerByVertexFormatTexturesAndBlend)
{
    GPtr<ZKGFxTexture> const bitmap = texture(GImage::Image_RGBA_8888, 8, 8);
    GRenderer::FillTexture fill;
    fill.pTexture = bitmap.GetPtr();
    struct Case
    {
        GRenderer::VertexFormat format;
        bool textured;
        bool multiply;
        char const* stage;
        unsigned vertexBytes;
    };
    // A position takes 4 bytes and each colour word 4 more, hence 8 and 12. With the same vertex
    // format the stage changes once a texture is added, and again under a multiply.
    for (Case const c : {Case{GRenderer::Vertex_XY16iC32, false, false, "stage 10", 8},
                         Case{GRenderer::Vertex_XY16iCF32, false, false, "stage 8", 12},
                         Case{GRenderer::Vertex_XY16iC32, true, false, "stage 2", 8},
                         Case{GRenderer::Vertex_XY16iC32, true, true, "stage 4", 8}})
    {
        // The contents do not matter, since just the upload size and the chosen stage are checked.
        std::vector<std::uint8_t> const vertices(3 * c.vertexBytes, 0);
        begin();
        if (c.multiply)
        {
            // Pushed after begin(), inside the display whose draw it is meant to affect.
            mUI->PushBlendMode(GRenderer::Blend_Multiply);
        }
        mUI->FillStyleGouraud(GRenderer::Gouraud_1Texture, c.textured ? &fill : nullptr, nullptr, nullptr);
        mUI->SetVertexData(vertices.data(), 3, c.format);
        mUI->SetIndexData(mIndices, 3, GRenderer::Index_16);
        mpDevice->locks.clear();
        mUI->DrawIndexedTriList(0, 0, 3, 0, 1);
        EXPECT_EQ(mMaterial.count(c.stage), 1) << c.stage;
        ASSERT_FALSE(mpDevice->locks.empty());
        EXPECT_EQ(mpDevice->locks[0].size, 3 * c.vertexBytes) << c.stage;
        EXPECT_TRUE(mMaterial.alphaBlending);
        mUI->EndDisplay();
    }
}
TEST_F(ZKGFxRendererTest, AMovieImageGetsATextureOfEachRendererThatDrawsIt)
{
    GPtr<ZKGFxTexture> const made = texture(GImage::Image_RGBA_8888, 8, 8);
    GPtr<ZKGFxImageInfo> const image =
        GPtr<ZKGFxImageInfo>::Adopt(new ZKGFxImageInfo(made->getZKRTexture(), 0, 0));
    // The image holds just an engine texture; the kit texture that wraps it for this renderer is
    // made on the first request and then kept.
    GTexture* const first = image->GetTexture(&*mUI);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, image->GetTexture(&*mUI)) << "made once per renderer";

    // The new renderer is built in the same storage and so has the same address as the old one.
    // Comparing renderer pointers cannot tell them apart, so the kept texture has to be dropped
    // when its renderer is released.
    mUI.emplace(mWindow, *mpDevice, mResources, mMaterial);
    GTexture* const again = image->GetTexture(&*mUI);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRenderer(), &*mUI);
    EXPECT_TRUE(again->IsDataValid()) << "the released renderer's texture is not kept";
}
} // namespace
