// The baked sample disc's main menu, loaded through the program's resource manager, drawn by the
// Flash renderer backend with the disc's UI material into the graphics stand-in's frame.
#include "console/GX.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKURect.h"
#include "core/string/ZKULocale.h"
#include "flashkit/GFxFontLib.h"
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxRenderConfig.h"
#include "flashkit/GImage.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "input/IZKWindow.h"
#include "platform/console/GXDrawing.h"
#include "platform/flashkit/FlashKitFixture.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/GoldenImage.h"
#include "ui/ZKFlashMovieData.h"
#include "ui/ZKGFxFileOpener.h"
#include "ui/ZKGFxImageCreator.h"
#include "ui/ZKGFxRendererCreator.h"
#include "ui/ZKGFxURLBuilder.h"
#include "ui/ZKGUIFlashLocalizer.h"
#include "ui/ZKUILocalizerInitializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace
{
constexpr eAllocBucket kFlashDrawTestBucket = static_cast<eAllocBucket>(64);

class FlashDrawFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

class FlashDrawWindow : public IZKWindow
{
public:
    void getRect(ZKURect& rect) const override { rect = ZKURect{0, 0, 640, 480}; }
};

TEST(FlashDrawSampleDiscTest, TheMainMenuDrawsThroughTheRendererBackend)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IRALDevice& device = *services.getRenderer()->getRALDevice();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedPtr<IZKPropertyMap> const textConfig = resources.loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"Config/UI/GUILocalizedTextConfig.xml"), true, kResourceTypePMap);
    ASSERT_TRUE(textConfig);

    ZKULocale locale("US");
    GPtr<ZKGUIFlashLocalizer> const localizer = GPtr<ZKGUIFlashLocalizer>::Adopt(
        new ZKGUIFlashLocalizer(services.getMessageHandler(), resources, locale, textConfig));
    ZKUILocalizerInitializer(*localizer).addStringTables(textConfig);
    ZKURefCountedPtr<IZKPropertyMap> const settings = ZKPropertyMapFactory().createPropertyMap(kFlashDrawTestBucket);
    GPtr<ZKGFxImageCreator> const creator = GPtr<ZKGFxImageCreator>::Adopt(new ZKGFxImageCreator(resources, device, *settings));
    GPtr<ZKGFxFileOpener> const opener =
        GPtr<ZKGFxFileOpener>::Adopt(new ZKGFxFileOpener(resources, *settings, *creator));
    GPtr<FlashKitRecordingLog> const log = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GFxLoader loader;
    loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
    loader.SetState(GFxState::State_ImageCreator, creator.GetPtr());
    loader.SetState(GFxState::State_Translator, localizer.GetPtr());
    loader.SetState(GFxState::State_Log, log.GetPtr());
    // Text is drawn from the disc's glyph atlas, installed as the layout factory installs glyph files.
    GPtr<GFxMovieDef> const font = loader.CreateMovie("UI/Fonts/DejaVuSans.zglf");
    ASSERT_TRUE(font);
    GPtr<GFxFontLib> const fonts = GPtr<GFxFontLib>::Adopt(new GFxFontLib);
    fonts->AddFontsFrom(font.GetPtr());
    loader.SetState(GFxState::State_FontLib, fonts.GetPtr());
    GFxMovieInfo info;
    ASSERT_TRUE(loader.GetMovieInfo("UI/Menus/MainMenu.zuim", &info));
    GPtr<GFxMovieDef> const def = loader.CreateMovie("UI/Menus/MainMenu.zuim");
    ASSERT_TRUE(def);

    // The layout factory's renderer step: the UI material and the renderer, initialised, in the
    // kit's render configuration.
    FlashDrawWindow window;
    ZKGFxRendererCreator rendererCreator(window, device, resources);
    std::size_t const reportsBefore = start.writer.lines.size();
    GPtr<GRenderer> const renderer = rendererCreator.createRenderer();
    ASSERT_TRUE(renderer);
    GPtr<GFxRenderConfig> const renderConfig = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(renderer.GetPtr()));

    FlashDrawFrameTime frameTime;
    GPtr<FlashKitRecordingGame> const game = GPtr<FlashKitRecordingGame>::Adopt(new FlashKitRecordingGame);
    ZKFlashMovieData movie(frameTime, *game);
    movie.initWithFlashData(def, def->CreateInstance(true), info, *renderConfig);
    movie.refreshMovieDisplayData(0, 0, 640, 480);
    for (int frame = 0; frame < 30; ++frame)
    {
        movie.advanceMovie(1.0f);
    }
    movie.getMovieView()->HandleEvent(GFxMouseEvent(GFxEvent::MouseMove, 0, 520, 160));

    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    device.clearBuffers(true, true, true, ZKUColor(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    movie.drawMovie();
    GoldenPicture const picture = gxtest::grab(0, 0, 640, 456);
    EXPECT_TRUE(matchesGolden("flash_main_menu", picture, 4, 200));

    // The stage, the logo bitmap and six buttons, two triangles each, one draw each; then one bitmap batch per text
    // field with text (the title, ten slot labels, six button labels) of one quad per visible glyph:
    // "My Zoo" 5, "Empty slot" 9 each, "Play" 4, "Continue" 8, "Gallery" 7, "Awards" 6, "Options" 7,
    // "Quit" 4.
    GRenderer::Stats stats;
    renderer->GetRenderStats(&stats, true);
    EXPECT_EQ(stats.Primitives, 8u + 17u);
    EXPECT_EQ(stats.Triangles, 2u * (8u + 5u + 90u + 36u));
    EXPECT_EQ(start.writer.lines.size(), reportsBefore) << start.writer.lines.back();
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}
// A bitmap fill has no texture coordinates in its vertices: the UI effect makes them from the shape's
// positions through the fill's texture matrix, so each quarter of the shape shows its own texel.
TEST(FlashDrawSampleDiscTest, ABitmapFillMapsTheBitmapOverTheShape)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IRALDevice& device = *services.getRenderer()->getRALDevice();
    FlashDrawWindow window;
    ZKGFxRendererCreator rendererCreator(window, device, services.getResourceSystem().getResourceManager());
    GPtr<GRenderer> const renderer = rendererCreator.createRenderer();
    ASSERT_TRUE(renderer);

    // A 4 x 4 bitmap whose quarters are red, green / blue, white, stretched over a 200 x 200 square at
    // (100, 100): filtering inside a quarter mixes only texels of its colour.
    std::uint8_t const quarters[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    GPtr<GImage> const image = GPtr<GImage>::Adopt(GImage::Create(GImage::Image_RGBA_8888, 4, 4));
    for (int texel = 0; texel < 16; ++texel)
    {
        std::uint8_t const* const colour = quarters[2 * (texel / 8) + (texel % 4) / 2];
        std::copy_n(colour, 4, &image->Data[4 * static_cast<std::size_t>(texel)]);
    }
    GPtr<GTexture> const texture = GPtr<GTexture>::Adopt(renderer->CreateTexture());
    ASSERT_TRUE(texture->InitTexture(image.GetPtr()));
    GRenderer::FillTexture fill;
    fill.pTexture = texture.GetPtr();
    fill.TextureMatrix.M[0][0] = 4.0f / 200.0f;
    fill.TextureMatrix.M[0][2] = -100.0f * 4.0f / 200.0f;
    fill.TextureMatrix.M[1][1] = 4.0f / 200.0f;
    fill.TextureMatrix.M[1][2] = -100.0f * 4.0f / 200.0f;
    std::int16_t const square[8] = {100, 100, 300, 100, 300, 300, 100, 300};
    std::uint16_t const indices[6] = {0, 1, 2, 0, 2, 3};

    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    device.clearBuffers(true, true, true, ZKUColor(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    GViewport viewport;
    viewport.Width = 640;
    viewport.Height = 480;
    renderer->BeginDisplay(0, viewport, 0.0f, 640.0f, 0.0f, 480.0f);
    renderer->SetMatrix(GMatrix2D());
    renderer->SetCxform(GRenderer::Cxform());
    renderer->FillStyleBitmap(&fill);
    renderer->SetVertexData(square, 4, GRenderer::Vertex_XY16i);
    renderer->SetIndexData(indices, 6, GRenderer::Index_16);
    renderer->DrawIndexedTriList(0, 0, 4, 0, 2);
    renderer->EndDisplay();

    struct Probe
    {
        std::uint32_t x, y;
        std::uint8_t r, g, b;
    };
    for (Probe const p : {Probe{150, 150, 255, 0, 0}, Probe{250, 150, 0, 255, 0}, Probe{150, 250, 0, 0, 255},
                          Probe{250, 250, 255, 255, 255}, Probe{50, 50, 0, 0, 0}})
    {
        GoldenPicture const pixel = gxtest::grab(p.x, p.y, 1, 1);
        EXPECT_NEAR(pixel.rgb[0], p.r, 8) << p.x << ", " << p.y;
        EXPECT_NEAR(pixel.rgb[1], p.g, 8) << p.x << ", " << p.y;
        EXPECT_NEAR(pixel.rgb[2], p.b, 8) << p.x << ", " << p.y;
    }
}
} // namespace
