// Drawing on workers: the same pixels and depths whatever the number of workers, textures and vertex
// arrays drawn as they were when sent, refused draws reported as on the game thread, and a failing
// worker ending the program.
#include "GXDrawing.h"
#include "console/GXStandInDrawing.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace gxtest;

constexpr u32 kWidth = 640;
constexpr u32 kHeight = 528;

struct Frame
{
    std::vector<u32> colors;
    std::vector<u32> depths;
    u32 errors;
};

// A full-screen picture in pixel units, y down, eye depth 0 to 10.
void setUpFullScreen()
{
    setUpScreen();
    GXSetViewport(0, 0, kWidth, kHeight, 0, 1);
    GXSetScissor(0, 0, kWidth, kHeight);
    Mtx44 projection;
    C_MTXOrtho(projection, 0, kHeight, 0, kWidth, 0, -10);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
}

Frame readFrame()
{
    Frame frame{{}, {}, GXStandInErrorCount()};
    for (u32 y = 0; y < kHeight; ++y)
    {
        for (u32 x = 0; x < kWidth; ++x)
        {
            GXColor const c = GXStandInReadPixel(x, y);
            frame.colors.push_back(gxPackColor(c.r, c.g, c.b, c.a));
            frame.depths.push_back(GXStandInReadDepth(x, y));
        }
    }
    return frame;
}

// Deterministic pseudo-random numbers from 0 to range.
struct Numbers
{
    u32 state = 12345;
    f32 next(f32 range)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<f32>(state >> 8) / static_cast<f32>(1u << 24) * range;
    }
    u8 byte() { return static_cast<u8>(next(256.0f)); }
};

void blendedTriangles(Numbers& numbers, int count)
{
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    for (int i = 0; i < count; ++i)
    {
        auto corner = [&]
        {
            return Corner{numbers.next(kWidth + 80) - 40, numbers.next(kHeight + 80) - 40, numbers.next(10),
                          GXColor{numbers.byte(), numbers.byte(), numbers.byte(), numbers.byte()}, 0, 0};
        };
        triangle(corner(), corner(), corner());
    }
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
}

// One primitive of more triangles than a worker's first stretch of set-up storage holds.
void manySmallTriangles(Numbers& numbers)
{
    constexpr int kCount = 4500;
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3 * kCount);
    for (int i = 0; i < kCount; ++i)
    {
        f32 const x = numbers.next(kWidth);
        f32 const y = numbers.next(kHeight);
        for (int k = 0; k < 3; ++k)
        {
            vertex({x + numbers.next(24) - 12, y + numbers.next(24) - 12, numbers.next(10),
                    GXColor{numbers.byte(), numbers.byte(), numbers.byte(), 128}, 0, 0});
        }
    }
    GXEnd();
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
}

void litSphere()
{
    Mtx44 projection;
    C_MTXFrustum(projection, 1, -1, -1, 1, 2, 20);
    GXSetProjection(projection, GX_PERSPECTIVE);
    Mtx place;
    PSMTXTrans(place, 0.3f, -0.2f, -4);
    GXLoadPosMtxImm(place, GX_PNMTX0);
    GXLightObj light;
    GXInitLightColor(&light, {255, 240, 200, 255});
    GXInitLightPos(&light, -1.0e18f, 1.0e18f, 1.0e18f);
    GXLoadLightObjImm(&light, GX_LIGHT2);
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT2, GX_DF_CLAMP, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, {40, 40, 60, 255});
    GXSetChanMatColor(GX_COLOR0A0, {200, 120, 60, 255});
    GXSetCullMode(GX_CULL_BACK);
    GXDrawSphere(24, 32);
    GXSetCullMode(GX_CULL_NONE);
    // Through the near plane: clipped before it is set up.
    triangle({-3, -1, 3.5f, {255, 255, 255, 255}, 0, 0}, {3, -1, 3.5f, {255, 255, 255, 255}, 0, 0},
             {0, 1, -6, {255, 255, 255, 255}, 0, 0});
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
}

// What the picture tests draw, over the whole frame buffer: blended triangles, one primitive of
// thousands of them, a lit sphere in perspective and a triangle through its near plane, a textured
// quad, a copy of part of the frame drawn back over it (the frame splits at the copy), lines and
// points, and the 16-bit format's dither.
Frame drawScenes(u32 workers)
{
    GXStandInSetDrawingThreads(workers);
    setUpFullScreen();
    clear({64, 64, 64, 255});
    Numbers numbers;
    blendedTriangles(numbers, 300);
    manySmallTriangles(numbers);
    litSphere();
    setUpFullScreen();

    std::vector<u32> ramp(64 * 64);
    for (u32 i = 0; i < ramp.size(); ++i)
    {
        ramp[i] = gxPackColor(i % 64 * 4, i / 64 * 4, (i / 7) % 2 == 0 ? 224 : 32, 255);
    }
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGBA8, 64, 64));
    gxEncodeTexels(GX_TF_RGBA8, ramp.data(), nullptr, 64, 64, texels.data());
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 64, 64, GX_TF_RGBA8, GX_REPEAT, GX_MIRROR, GX_FALSE);
    useTexture(texture, GX_MODULATE);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    vertex({20, 300, 2, {255, 200, 100, 255}, -0.5f, 0});
    vertex({400, 280, 2, {100, 200, 255, 255}, 3.5f, 0});
    vertex({420, 500, 2, {255, 255, 255, 255}, 3.5f, 2.7f});
    vertex({10, 520, 2, {200, 255, 200, 255}, -0.5f, 2.7f});
    GXEnd();

    std::vector<u8> copy(gxTexelBytes(GX_TF_RGBA8, 128, 128));
    GXSetTexCopySrc(200, 100, 256, 256);
    GXSetTexCopyDst(128, 128, GX_TF_RGBA8, GX_TRUE);
    GXCopyTex(copy.data(), GX_FALSE);
    GXTexObj copied;
    GXInitTexObj(&copied, copy.data(), 128, 128, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    useTexture(copied, GX_REPLACE);
    quad(330, 10, 630, 250, 1, {255, 255, 255, 255});

    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    for (GXPrimitive const primitive : {GX_LINES, GX_POINTS})
    {
        GXBegin(primitive, GX_VTXFMT0, 40);
        for (int i = 0; i < 40; ++i)
        {
            vertex({numbers.next(kWidth), numbers.next(kHeight), 0.5f, {255, numbers.byte(), 0, 255}, 0, 0});
        }
        GXEnd();
    }
    GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    GXSetDither(GX_TRUE);
    blendedTriangles(numbers, 40);
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    GXDrawDone();
    Frame frame = readFrame();
    GXStandInSetDrawingThreads(0);
    return frame;
}

TEST(GXDrawQueueTest, ThePixelsDoNotDependOnTheNumberOfWorkers)
{
    Frame const serial = drawScenes(0);
    EXPECT_EQ(serial.errors, 0u);
    for (u32 const workers : {1u, 2u, 7u})
    {
        Frame const drawn = drawScenes(workers);
        EXPECT_TRUE(drawn.colors == serial.colors) << workers << " workers";
        EXPECT_TRUE(drawn.depths == serial.depths) << workers << " workers";
        EXPECT_EQ(drawn.errors, serial.errors);
    }
}

// A texture and a vertex array the game changes after sending a draw: the draw shows the bytes
// they had when it was sent, the next one the new bytes.
Frame drawChangedSources(u32 workers)
{
    GXStandInSetDrawingThreads(workers);
    setUpFullScreen();
    clear({0, 0, 0, 255});
    std::vector<u32> colors(8 * 8, gxPackColor(200, 0, 0, 255));
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGBA8, 8, 8));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, 8, 8, texels.data());
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 8, 8, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    useTexture(texture, GX_REPLACE);
    quad(0, 0, 300, 200, 1, {255, 255, 255, 255});
    std::fill(colors.begin(), colors.end(), gxPackColor(0, 0, 200, 255));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, 8, 8, texels.data());
    GXInvalidateTexAll();
    quad(300, 200, 600, 400, 1, {255, 255, 255, 255});

    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetNumTexGens(0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    std::vector<f32> positions = {0, 300, 1, 200, 300, 1, 100, 500, 1};
    GXSetArray(GX_VA_POS, positions.data(), 3 * sizeof(f32));
    for (int pass = 0; pass < 2; ++pass)
    {
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
        for (u8 i = 0; i < 3; ++i)
        {
            GXPosition1x8(i);
            GXColor4u8(0, 255, 0, 255);
        }
        GXEnd();
        for (std::size_t i = 0; i < positions.size(); i += 3)
        {
            positions[i] += 300; // moved right once sent
        }
    }
    GXDrawDone();
    Frame frame = readFrame();
    GXStandInSetDrawingThreads(0);
    return frame;
}

TEST(GXDrawQueueTest, SourcesChangedAfterADrawWasSentDrawAsTheyWereWhenSent)
{
    Frame const serial = drawChangedSources(0);
    EXPECT_EQ(serial.colors[100 * kWidth + 150], gxPackColor(200, 0, 0, 255));
    EXPECT_EQ(serial.colors[250 * kWidth + 550], gxPackColor(0, 0, 200, 255));
    EXPECT_EQ(serial.colors[350 * kWidth + 100] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(serial.colors[350 * kWidth + 400] & 0xFFFFFF, 0x00FF00u);
    Frame const drawn = drawChangedSources(3);
    EXPECT_TRUE(drawn.colors == serial.colors);
}

// Refused draws are reported on the game thread as they are sent, in the order of the calls.
TEST(GXDrawQueueTest, RefusedDrawsAreCountedAsWithoutWorkers)
{
    for (u32 const workers : {0u, 2u})
    {
        GXStandInSetDrawingThreads(workers);
        setUpFullScreen();
        GXSetNumTexGens(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP3, GX_COLOR0A0);
        quad(0, 0, 10, 10, 1, {255, 255, 255, 255});
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXBegin(static_cast<GXPrimitive>(0x88), GX_VTXFMT0, 3);
        for (int i = 0; i < 3; ++i)
        {
            vertex({0, 0, 1, {255, 255, 255, 255}, 0, 0});
        }
        GXEnd();
        quad(0, 0, 10, 10, 1, {255, 255, 255, 255});
        GXDrawDone();
        EXPECT_EQ(GXStandInErrorCount(), 2u) << workers << " workers";
        EXPECT_EQ(GXStandInReadPixel(5, 5).r, 255);
    }
    GXStandInSetDrawingThreads(0);
}

// Frames as the render device sends them, the game recording the next while the workers draw, copy
// and show this one: each frame copied to one of two external frame buffers in turn, shown, and
// only the frame before waited for. What is shown, the frame buffers and the blocks the drawing took
// from the host once the record and the workers' storage have their size.
struct PipelinedFrames
{
    std::vector<u8> shown;
    u32 shownCount;
    std::vector<u8> frameBuffers[2];
    Frame efb;
    u64 allocationsAfterWarmUp;
};

PipelinedFrames drawPipelinedFrames(u32 workers)
{
    constexpr int kWarmUpFrames = 40;
    constexpr int kFrames = 80;
    GXStandInSetDrawingThreads(workers);
    setUpFullScreen();
    VIConfigure(&GXNtsc480IntDf);
    GXSetDispCopySrc(0, 0, 640, 480);
    GXSetDispCopyDst(640, 480);
    GXSetDispCopyYScale(1.0f);
    PipelinedFrames result{};
    for (auto& buffer : result.frameBuffers)
    {
        buffer.assign(640 * 480 * 2, 0);
    }
    u32 const shownBefore = VIStandInShownFrameCount();
    u64 allocations = 0;
    Numbers numbers;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        if (frame == kWarmUpFrames)
        {
            allocations = GXStandInDrawingAllocations();
        }
        blendedTriangles(numbers, 40);
        std::vector<u8>& buffer = result.frameBuffers[frame % 2];
        GXSetCopyClear({static_cast<u8>(frame * 3), 40, 90, 255}, 0xFFFFFF);
        GXCopyDisp(buffer.data(), GX_TRUE);
        GXWaitDrawDone();
        GXSetDrawDone();
        VISetNextFrameBuffer(buffer.data());
        VIFlush();
    }
    GXDrawDone();
    result.allocationsAfterWarmUp = GXStandInDrawingAllocations() - allocations;
    u32 width = 0;
    u32 height = 0;
    u8 const* const shown = VIStandInShownFrame(&width, &height);
    result.shown.assign(shown, shown + static_cast<std::size_t>(width) * height * 3);
    result.shownCount = VIStandInShownFrameCount() - shownBefore;
    result.efb = readFrame();
    GXStandInSetDrawingThreads(0);
    return result;
}

TEST(GXDrawQueueTest, PipelinedFramesShowTheSamePicturesAndAllocateNothingOnceWarm)
{
    PipelinedFrames const serial = drawPipelinedFrames(0);
    EXPECT_EQ(serial.shownCount, 80u);
    EXPECT_EQ(serial.efb.errors, 0u);
    for (u32 const workers : {1u, 3u})
    {
        PipelinedFrames const drawn = drawPipelinedFrames(workers);
        EXPECT_EQ(drawn.shownCount, serial.shownCount) << workers << " workers";
        EXPECT_TRUE(drawn.shown == serial.shown) << workers << " workers";
        EXPECT_TRUE(drawn.frameBuffers[0] == serial.frameBuffers[0]) << workers << " workers";
        EXPECT_TRUE(drawn.frameBuffers[1] == serial.frameBuffers[1]) << workers << " workers";
        EXPECT_TRUE(drawn.efb.colors == serial.efb.colors) << workers << " workers";
        EXPECT_EQ(drawn.allocationsAfterWarmUp, 0u) << workers << " workers";
    }
}

// Recording only, whatever reads pixels sees what drawing everything gives: pixel reads, copies
// into textures drawn back, and a texture changed after a draw that used it.
TEST(GXDrawQueueTest, RecordingOnlyDrawsWhatIsRead)
{
    Frame const scenes = drawScenes(0);
    Frame const changed = drawChangedSources(0);
    GXStandInSetRecordOnly(true);
    Frame const heldScenes = drawScenes(3);
    Frame const heldChanged = drawChangedSources(3);
    GXStandInSetRecordOnly(false);
    EXPECT_TRUE(heldScenes.colors == scenes.colors);
    EXPECT_TRUE(heldScenes.depths == scenes.depths);
    EXPECT_EQ(heldScenes.errors, scenes.errors);
    EXPECT_TRUE(heldChanged.colors == changed.colors);
}

// Blended triangles inside a scissor box of so many rows, then a clearing display copy of the top
// 480 rows.
struct CopiedFrame
{
    std::vector<u8> frameBuffer;
    Frame efb;
    bool undrawn;
};

CopiedFrame copyTriangles(bool recordOnly, u32 scissorRows, int triangles)
{
    GXStandInSetDrawingThreads(3);
    GXStandInSetRecordOnly(recordOnly);
    setUpFullScreen();
    GXSetScissor(0, 0, kWidth, scissorRows);
    GXSetDispCopySrc(0, 0, 640, 480);
    GXSetDispCopyDst(640, 480);
    GXSetDispCopyYScale(1.0f);
    clear({10, 20, 30, 255});
    Numbers numbers;
    blendedTriangles(numbers, triangles);
    std::vector<u8> frameBuffer(640 * 480 * 2);
    GXCopyDisp(frameBuffer.data(), GX_TRUE);
    bool const undrawn = GXStandInDisplayCopyUndrawn();
    Frame efb = readFrame();
    GXStandInSetRecordOnly(false);
    GXStandInSetDrawingThreads(0);
    return {frameBuffer, efb, undrawn};
}

// Recording only, draws a display copy clears whole are never drawn: the copy leaves the external
// frame buffer as it was, and the frame buffer after it is as if they had been drawn. Draws reaching
// past the copy are drawn.
TEST(GXDrawQueueTest, RecordingOnlyDropsOnlyDrawsADisplayCopyClearsWhole)
{
    CopiedFrame const dropped = copyTriangles(true, 480, 40);
    EXPECT_TRUE(dropped.undrawn);
    EXPECT_TRUE(std::all_of(dropped.frameBuffer.begin(), dropped.frameBuffer.end(), [](u8 b) { return b == 0; }));
    CopiedFrame const drawn = copyTriangles(false, 480, 40);
    EXPECT_FALSE(drawn.undrawn);
    EXPECT_FALSE(drawn.frameBuffer == dropped.frameBuffer);
    EXPECT_TRUE(dropped.efb.colors == drawn.efb.colors);
    EXPECT_TRUE(dropped.efb.depths == drawn.efb.depths);

    CopiedFrame const reaching = copyTriangles(true, 528, 40);
    EXPECT_FALSE(reaching.undrawn);
    CopiedFrame const reachingDrawn = copyTriangles(false, 528, 40);
    EXPECT_TRUE(reaching.frameBuffer == reachingDrawn.frameBuffer);
    EXPECT_TRUE(reaching.efb.colors == reachingDrawn.efb.colors);
}

// A frame shown without the draws its copy dropped is no picture to read: reading it says so.
TEST(GXDrawQueueTest, ReadingAShownFrameWhoseDrawsWereDroppedIsReported)
{
    GXStandInSetDrawingThreads(2);
    GXStandInSetRecordOnly(true);
    setUpFullScreen();
    GXSetScissor(0, 0, 640, 480);
    VIConfigure(&GXNtsc480IntDf);
    GXSetDispCopySrc(0, 0, 640, 480);
    GXSetDispCopyDst(640, 480);
    GXSetDispCopyYScale(1.0f);
    std::vector<u8> frameBuffer(640 * 480 * 2);
    quad(0, 0, 100, 100, 1, {255, 0, 0, 255});
    GXCopyDisp(frameBuffer.data(), GX_TRUE);
    VISetNextFrameBuffer(frameBuffer.data());
    VIFlush();
    testing::internal::CaptureStderr();
    u32 width = 0;
    u32 height = 0;
    VIStandInShownFrame(&width, &height);
    std::string const said = testing::internal::GetCapturedStderr();
    GXStandInSetRecordOnly(false);
    GXStandInSetDrawingThreads(0);
    EXPECT_NE(said.find("VI: the shown frame was not drawn"), std::string::npos) << said;
}

TEST(GXDrawQueueDeathTest, AFailingWorkerEndsTheProgramWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GXStandInSetDrawingThreads(2);
            setUpFullScreen();
            GXStandInInjectDrawingFault();
            quad(0, 0, 10, 10, 1, {255, 255, 255, 255});
            GXDrawDone();
        },
        ::testing::ExitedWithCode(1), "GX: a drawing worker failed \\(std::bad_alloc\\); the program ends");
}
} // namespace
