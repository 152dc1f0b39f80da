// The graphics stand-in's rasteriser, one thread: textured, depth-tested, lit pixels a second over
// full-screen quads, and small (about 20-pixel) triangles a second, beside a plain loop writing as
// many 32-bit pixels. The exhibit frame's budget asks for 100 million pixels and 2 million
// triangles a second. Beside the rates, "allocations/frame" counts the host heap allocations of
// every iteration after the first, with the draw record off; it is expected to be 0.
//
// Instructions per small triangle, steadier than time on a shared machine, come from callgrind:
//   valgrind --tool=callgrind --toggle-collect='*BM_SmallTriangles*'
//     build/release/bench/rasteriser_bench --benchmark_filter=BM_SmallTriangles --benchmark_min_time=0.05
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep -E 'TOTALS|setUpTexturedLitScene'
// The total less the scene's set-up, over the 7,000 triangles of the one iteration run.
#include "console/GXStandInDrawing.h"
#include "console/GXState.h"
#include "console/GXTexels.h"
#include "console/VI.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
long gAllocations = 0;

void* counted(std::size_t size)
{
    ++gAllocations;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    return p;
}

void release(void* p) noexcept
{
    std::free(p);
}

// Heap allocations of a benchmark's iterations after the first.
class FrameAllocations
{
public:
    void begin() { mBefore = gAllocations; }
    void end() { mCounted += mFrames++ > 0 ? gAllocations - mBefore : 0; }
    void report(benchmark::State& state) const
    {
        state.counters["allocations/frame"] =
            mFrames > 1 ? static_cast<double>(mCounted) / (mFrames - 1) : 0.0;
    }

private:
    long mBefore = 0;
    long mCounted = 0;
    long mFrames = 0;
};
} // namespace

void* operator new(std::size_t size)
{
    return counted(size);
}

void* operator new[](std::size_t size)
{
    return counted(size);
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

namespace
{
constexpr u32 kWidth = 640;
constexpr u32 kHeight = 456;

// Screen in pixels, a lit colour channel, texture map 0 modulating it, depth test on.
void setUpTexturedLitScene(std::vector<u8>& texels)
{
    GXStandInSetDrawingThreads(0); // the rasteriser itself, on this thread
    GXInit(nullptr, 0);
    GXSetViewport(0, 0, kWidth, kHeight, 0, 1);
    GXSetScissor(0, 0, kWidth, kHeight);
    Mtx44 projection;
    C_MTXOrtho(projection, 0, kHeight, 0, kWidth, 0, -10);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXLightObj light;
    GXInitLightColor(&light, {255, 255, 255, 255});
    GXInitLightPos(&light, 0, 0, 1.0e18f);
    GXLoadLightObjImm(&light, GX_LIGHT0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT0, GX_DF_CLAMP, GX_AF_NONE);
    std::vector<u32> colors(64 * 64);
    for (u32 i = 0; i < colors.size(); ++i)
    {
        colors[i] = gxPackColor(i & 255, (i >> 4) & 255, 128, 255);
    }
    texels.resize(gxTexelBytes(GX_TF_RGBA8, 64, 64));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, 64, 64, texels.data());
    static GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 64, 64, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

void vertex(f32 x, f32 y, f32 z, f32 s, f32 t)
{
    GXPosition3f32(x, y, z);
    GXNormal3f32(0, 0, 1);
    GXColor4u8(200, 180, 160, 255);
    GXTexCoord2f32(s, t);
}

void BM_TexturedLitDepthTestedPixels(benchmark::State& state)
{
    std::vector<u8> texels;
    setUpTexturedLitScene(texels);
    f32 depth = 9.0f;
    FrameAllocations allocations;
    for (auto _ : state)
    {
        allocations.begin();
        // Each quad is nearer than the last, so every pixel passes the depth test and is written.
        depth = depth > 0.01f ? depth * 0.999f : 9.0f;
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        vertex(0, 0, depth, 0, 0);
        vertex(kWidth, 0, depth, 10, 0);
        vertex(kWidth, kHeight, depth, 10, 7);
        vertex(0, kHeight, depth, 0, 7);
        GXEnd();
        allocations.end();
    }
    allocations.report(state);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_TexturedLitDepthTestedPixels)->Unit(benchmark::kMillisecond);

// The same through a perspective projection: a floor receding from the viewer, so that 1/w and
// the attributes are divided per pixel.
void BM_PerspectiveTexturedLitPixels(benchmark::State& state)
{
    std::vector<u8> texels;
    setUpTexturedLitScene(texels);
    Mtx44 projection;
    C_MTXFrustum(projection, 1, -1, -1.4f, 1.4f, 1, 100);
    GXSetProjection(projection, GX_PERSPECTIVE);
    GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
    FrameAllocations allocations;
    for (auto _ : state)
    {
        allocations.begin();
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        vertex(-4000, -1, -1, 0, 0);
        vertex(4000, -1, -1, 1000, 0);
        vertex(4000, -1, -60, 1000, 7);
        vertex(-4000, -1, -60, 0, 7);
        GXEnd();
        allocations.end();
    }
    allocations.report(state);
    // The floor, clipped at the sides, covers whole rows from its far edge (row 232) down.
    state.SetItemsProcessed(state.iterations() * kWidth * (kHeight - 232));
}
BENCHMARK(BM_PerspectiveTexturedLitPixels)->Unit(benchmark::kMillisecond);

void BM_SmallTriangles(benchmark::State& state)
{
    std::vector<u8> texels;
    setUpTexturedLitScene(texels);
    constexpr u32 kPerRow = 100;
    constexpr u32 kRows = 70;
    FrameAllocations allocations;
    for (auto _ : state)
    {
        allocations.begin();
        // Right triangles of 6 x 6 pixels: about 20 pixels each.
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, kPerRow * kRows * 3);
        for (u32 row = 0; row < kRows; ++row)
        {
            for (u32 i = 0; i < kPerRow; ++i)
            {
                f32 const x = static_cast<f32>(i * 6);
                f32 const y = static_cast<f32>(row * 6);
                vertex(x, y, 1, 0, 0);
                vertex(x + 6, y, 1, 1, 0);
                vertex(x, y + 6, 1, 0, 1);
            }
        }
        GXEnd();
        allocations.end();
    }
    allocations.report(state);
    state.SetItemsProcessed(state.iterations() * kPerRow * kRows);
}
BENCHMARK(BM_SmallTriangles)->Unit(benchmark::kMillisecond);

// A whole frame as the game draws one, headless: small triangles, the copy to the external frame
// buffer with its clear, and the frame shown. Its rate is frames a second.
void BM_Frame(benchmark::State& state)
{
    VIStandInSetHeadless(true);
    VIInit();
    VIConfigure(&GXNtsc480IntDf);
    std::vector<u8> texels;
    setUpTexturedLitScene(texels);
    GXSetDispCopySrc(0, 0, kWidth, kHeight);
    GXSetDispCopyDst(kWidth, kHeight);
    // The mode's external frame buffer is 480 lines; the copy fills the 456 drawn.
    std::vector<u8> xfb(std::size_t{kWidth} * GXNtsc480IntDf.xfbHeight * 2);
    FrameAllocations allocations;
    for (auto _ : state)
    {
        allocations.begin();
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3 * 1000);
        for (u32 i = 0; i < 1000; ++i)
        {
            f32 const x = static_cast<f32>(i % 100 * 6);
            f32 const y = static_cast<f32>(i / 100 * 6);
            vertex(x, y, 1, 0, 0);
            vertex(x + 6, y, 1, 1, 0);
            vertex(x, y + 6, 1, 0, 1);
        }
        GXEnd();
        GXCopyDisp(xfb.data(), GX_TRUE);
        GXDrawDone();
        VISetNextFrameBuffer(xfb.data());
        VIFlush();
        allocations.end();
    }
    allocations.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// The reference: a loop writing as many 32-bit pixels as a full-screen quad.
void BM_PlainPixelLoop(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    std::uint32_t value = 0;
    for (auto _ : state)
    {
        for (std::uint32_t& pixel : pixels)
        {
            pixel = value++;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PlainPixelLoop)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
