// One display of a movie of 1,000 rectangles (2,000 triangles) and ten text fields of 30 glyphs
// (300 glyph quads) through the Flash renderer backend, over a UI material that counts draws and
// sends none, beside the same vertex bytes written straight into the streaming vertex buffer.
// Goal: under 0.5 ms a display; the kit's vertex array is copied once per SetVertexData.
// Measured (release, this host): 0.19 ms a display, beside 0.012 ms for the bytes alone.
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKURect.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "flashkit/GFxFontLib.h"
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxRenderConfig.h"
#include "input/IZKWindow.h"
#include "platform/flashkit/FlashKitFixture.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "support/NullResourceManager.h"
#include "ui/IZKGFxMaterial.h"
#include "ui/ZKGFxRenderer.h"

#include "console/VI.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{
// Compares the full path of a movie display with the bare cost of streaming its vertices. The
// movie and its font are built in memory and served by a file opener, then loaded and shown
// through the renderer under test, whose material only counts draws. The second benchmark locks,
// fills and unlocks the streaming buffer with blocks of the same sizes. Both rest on one set-up
// object that installs the global services and the renderer, and removes them in its destructor.
constexpr int kRects = 1000;
constexpr int kTexts = 10;
constexpr int kGlyphsPerText = 30;

// Reports the same 640 x 480 area that the movie and its viewport use.
class UIDrawBenchWindow : public IZKWindow
{
public:
    void getRect(ZKURect& rect) const override { rect = ZKURect{0, 0, 640, 480}; }
};

// Accepts every state change without doing anything, so what is timed is the work of the renderer
// above it. The count of draws runs on over all iterations and is divided by them at the end.
class UIDrawBenchMaterial : public IZKGFxMaterial
{
public:
    bool init(ZKURefCountedPtr<IZKRMaterial> const&) override { return true; }
    void disableAllTexCoordGen() override {}
    void resetStates() override {}
    void drawGeometry(IRALDevice&, ZKRGeometryData&) override { ++draws; }
    void endFrame() override {}
    void setAlphaBlending(bool) override {}
    void setColorFactor(ZKUColor const&) override {}
    void setMipmapBias(float) override {}
    void setWriteZ(bool) override {}
    void setZMode(eUIZMode) override {}
    void setTextureTransform(ZKUTransform const&, unsigned int) override {}
    void setUVGenEnable(bool, unsigned int) override {}
    void setColorWrite(eColorWrite) override {}
    void setStencilEnable(bool) override {}
    void setStencilState(eStencilState) override {}
    void setStencilRef(unsigned int) override {}
    void setTextureWrapMode(int, unsigned int) override {}
    void setTextureStageDesc(eTextureStageDesc) override {}
    void setBlendMode(unsigned int) override {}
    void setTexture(IZKRTexture const*, unsigned int) override {}
    void setSampleMode(int) override {}
    long draws = 0;
};

std::vector<std::uint8_t> uiDrawBenchFont()
{
    GFxGlyphFont font;
    font.PixelSize = 16;
    font.Ascent = 12;
    font.LineHeight = 18;
    font.AtlasWidth = 16;
    font.AtlasHeight = 16;
    font.Glyphs = {{0, 0, 0, 8, 12, 0, 12, 9}, {'A', 8, 0, 8, 12, 0, 12, 9}};
    // One byte for each texel of the 16 x 16 atlas, hence 256 entries. The texts below use only
    // 'A', so the font must keep that glyph.
    font.Atlas.assign(256, 200);
    return font.Write();
}

GFxMovieData uiDrawBenchMovie()
{
    GFxMovieData movie;
    movie.width = 640;
    movie.height = 480;
    for (int i = 0; i < kRects; ++i)
    {
        // Lays the rectangles out in 40 columns at a pitch of 16, leaving gaps of 2: i = 85 lands
        // in column 5, row 2, at (80, 32). The last column ends at 638 and the last row at 398, so
        // all of them fit the movie.
        GFxMovieElement rect = FlashKitElement(GFxMovieElement::Kind_Rect, "r", static_cast<float>(i % 40) * 16,
                                               static_cast<float>(i / 40) * 16, 14, 14);
        // Each rectangle gets its own colour, while the top byte stays 0xFF because the largest
        // offset, 999, does not carry that far.
        rect.color = 0xFF204060u + static_cast<unsigned>(i);
        movie.elements.push_back(rect);
    }
    for (int i = 0; i < kTexts; ++i)
    {
        GFxMovieElement text = FlashKitElement(GFxMovieElement::Kind_Text, "t", 0, static_cast<float>(i) * 20, 640, 20);
        text.fontSize = 16;
        text.text.assign(kGlyphsPerText, 'A');
        movie.elements.push_back(text);
    }
    return movie;
}

struct UIDrawBenchSetUp
{
    // The platform instance, the bus and the message types are put in place before the renderer
    // and its device are created.
    UIDrawBenchSetUp()
    {
        SAL::setInstance(&sal);
        IZKUMessageHandler::setMessageManager(&bus);
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        VIStandInSetHeadless(true);
        renderer = std::make_unique<ZKRRenderer>(bus, new RALDeviceWii(nullptr), ids, time);
        RALSetupInfo setup;
        setup.antiAliasing = false;
        renderer->init(nullptr, setup, true);
    }
    ~UIDrawBenchSetUp()
    {
        // The renderer is destroyed by hand first, while the bus, the message types and the
        // platform instance are still installed. Left to the member destructors, it would go only
        // after all of those had been taken down.
        renderer.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }
    SALWii sal;
    ZKUMessageManager bus;
    ZKUUniqueID ids;
    ZKTimeProvider clock;
    // Built from clock, so it must stay declared after it.
    ZKUTimekeeper time{clock, 0};
    std::unique_ptr<ZKRRenderer> renderer;
};

void movieDisplay(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the objects below use its device, and the
    // window, material and resources in turn outlast the renderer that is given them.
    UIDrawBenchSetUp setUp;
    IRALDevice& device = *setUp.renderer->getRALDevice();
    UIDrawBenchWindow window;
    UIDrawBenchMaterial material;
    NullResourceManager resources;
    GPtr<ZKGFxRenderer> const renderer =
        GPtr<ZKGFxRenderer>::Adopt(new ZKGFxRenderer(window, device, resources, material));
    GPtr<FlashKitMemoryOpener> const opener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    opener->files["bench.zuim"] = FlashKitBytes(uiDrawBenchMovie());
    opener->files["bench.zglf"] = uiDrawBenchFont();
    GPtr<GFxRenderConfig> const config = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(renderer.GetPtr()));
    GPtr<GFxFontLib> const fonts = GPtr<GFxFontLib>::Adopt(new GFxFontLib);
    GFxLoader loader;
    // The opener has to be set before the first CreateMovie, which finds both names in its map.
    // The font library and render configuration are set before the movie itself is loaded.
    loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
    fonts->AddFontsFrom(loader.CreateMovie("bench.zglf").GetPtr());
    loader.SetState(GFxState::State_FontLib, fonts.GetPtr());
    loader.SetState(GFxState::State_RenderConfig, config.GetPtr());
    GPtr<GFxMovieView> const view = loader.CreateMovie("bench.zuim")->CreateInstance(true);
    GViewport viewport;
    viewport.Width = 640;
    viewport.Height = 480;
    view->SetViewport(viewport);
    view->SetBackgroundAlpha(0.0f);
    for (auto _ : state)
    {
        // Starts each display from the same place in the streaming buffer, so iterations do not
        // push the write position ever further on.
        ZKRStreamingVertexBuffer::instance()->rewind();
        view->Display();
    }
    GRenderer::Stats stats;
    // Read once after the loop, so the figures are totals and are divided by the iterations. A
    // complete display amounts to 2,600 triangles: 2 for each of 1,000 rectangles and 300 glyphs.
    renderer->GetRenderStats(&stats, true);
    state.counters["triangles/display"] = static_cast<double>(stats.Triangles) / static_cast<double>(state.iterations());
    state.counters["draws/display"] = static_cast<double>(material.draws) / static_cast<double>(state.iterations());
}
BENCHMARK(movieDisplay)->Unit(benchmark::kMicrosecond);

// The same vertex bytes: 1,000 quads of four 4-byte vertices and 300 glyph quads of six 20-byte ones.
void streamingWrites(benchmark::State& state)
{
    // Uses the same set-up as movieDisplay, so both benchmarks write to the buffer under the same
    // conditions.
    UIDrawBenchSetUp setUp;
    ZKRStreamingVertexBuffer& buffer = *ZKRStreamingVertexBuffer::instance();
    unsigned char const quad[16] = {};
    // One text's worth of vertices: 30 glyphs of 6 vertices at 20 bytes make 3,600 bytes. With 16
    // bytes for each rectangle, an iteration writes 16,000 + 36,000 = 52,000 bytes.
    unsigned char const glyphs[kGlyphsPerText * 6 * 20] = {};
    for (auto _ : state)
    {
        buffer.rewind();
        void* out = nullptr;
        for (int i = 0; i < kRects; ++i)
        {
            // onLock takes the vertex count and size and sets out to the place to write. Each
            // rectangle gets its own lock and unlock, so their cost is counted 1,000 times, while
            // a text's 30 glyphs share one lock.
            buffer.onLock(4, 4, out);
            std::memcpy(out, quad, sizeof quad);
            buffer.onUnlock();
        }
        for (int i = 0; i < kTexts; ++i)
        {
            buffer.onLock(kGlyphsPerText * 6, 20, out);
            std::memcpy(out, glyphs, sizeof glyphs);
            buffer.onUnlock();
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(streamingWrites)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
