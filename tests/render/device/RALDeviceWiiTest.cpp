#include "render/device/RALDeviceWii.h"

#include "CountingGraphicsMemory.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "render/device/IRALDeviceStatsListener.h"
#include "render/device/RALResult.h"
#include "support/GoldenImage.h"

#include "console/GXState.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
class RALDeviceWiiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VIStandInSetHeadless(true);
        GXStandInReset();
    }

    unsigned int start(bool antiAliasing, bool vsync = true)
    {
        mSetup.antiAliasing = antiAliasing;
        mSetup.waitForVsync = vsync;
        return mDevice.init(nullptr, mSetup, true);
    }

    // Three blocks are what init takes. The device gets the memory's address and goes on reading
    // mSetup after init, so both are declared before it and outlive it.
    CountingGraphicsMemory mMemory{3};
    RALSetupInfo mSetup;
    RALDeviceWii mDevice{nullptr, &mMemory};
};

TEST_F(RALDeviceWiiTest, InitStartsTheVideoBlackWithItsBuffersAndViewport)
{
    for (bool antiAliasing : {true, false})
    {
        SCOPED_TRACE(antiAliasing);
        CountingGraphicsMemory memory(3);
        RALDeviceWii device(nullptr, &memory);
        RALSetupInfo setup;
        setup.antiAliasing = antiAliasing;
        ASSERT_EQ(device.init(nullptr, setup, true), kRALResultOK);
        // One block of 0x80000 bytes comes first, then two frame buffers of 640 x 456 at two bytes
        // a pixel, 583680 bytes each, the same with and without anti-aliasing.
        EXPECT_EQ(memory.sizes, (std::vector<unsigned long>{0x80000, 640 * 456 * 2, 640 * 456 * 2}));
        GXState const& gx = GXStandInGetState();
        EXPECT_EQ(gx.pixelFmt, antiAliasing ? GX_PF_RGB565_Z16 : GX_PF_RGB8_Z24);
        // Dithering is demanded only with the 16-bit colour format; without anti-aliasing either
        // value passes.
        EXPECT_TRUE(gx.dither || !antiAliasing);
        RALViewport viewport;
        device.getViewport(viewport);
        EXPECT_EQ(viewport, (RALViewport{0, 0, 640, 456, 0.0f, 1.0f}));
        EXPECT_TRUE(VIStandInIsBlack());
        EXPECT_TRUE(device.getBlack());

        EXPECT_TRUE(device.beginScene());
        // The picture stays black from init until the first scene. A later setBlack(true) must
        // hold, so beginScene may not lift it again.
        EXPECT_FALSE(VIStandInIsBlack());
        device.setBlack(true);
        device.beginScene();
        EXPECT_TRUE(device.getBlack()) << "only the first scene unblanks";
        device.shutdown();
    }
}

TEST_F(RALDeviceWiiTest, InitFailsWhenTheFifoOrAFrameBufferCannotBeHad)
{
    // With 0 blocks the first request fails, with 1 the first frame buffer, with 2 the second. A
    // half-finished init must not offer the buffer it did get.
    for (int blocks : {0, 1, 2})
    {
        CountingGraphicsMemory memory(blocks);
        RALDeviceWii device(nullptr, &memory);
        RALSetupInfo setup;
        EXPECT_TRUE(RALFailed(device.init(nullptr, setup, true))) << blocks;
        EXPECT_EQ(device.getBackBuffer(), nullptr);
    }
}

// The result is clamped to 0.1 and 3.0, so 0 and 5 land on the ends; 1.04 goes down to 1.0 and
// 1.05 up to 1.1.
TEST_F(RALDeviceWiiTest, GammaRoundsToTheNearestTenthWithinItsRange)
{
    struct
    {
        float gamma;
        VIGamma expected;
    } const cases[] = {
        {1.04f, VI_GM_1_0}, {1.05f, VI_GM_1_1}, {5.0f, VI_GM_3_0}, {0.0f, VI_GM_0_1}, {2.2f, VI_GM_2_2}};
    for (auto const& c : cases)
    {
        EXPECT_EQ(RALDeviceWii::toVIGamma(c.gamma), c.expected) << c.gamma;
    }
}

// A strip of n lines has n + 1 vertices and a strip or fan of n triangles has n + 2, but a count
// of 0 gives 0 and not 1 or 2. An unknown primitive falls back to points with the count unchanged.
TEST_F(RALDeviceWiiTest, PrimitivesGiveTheirVertexCounts)
{
    struct
    {
        unsigned int primitive;
        unsigned int count;
        GXPrimitive expected;
        unsigned int vertices;
    } const cases[] = {
        {kRALPointList, 4, GX_POINTS, 4},
        {kRALLineList, 4, GX_LINES, 8},
        {kRALLineStrip, 0, GX_LINESTRIP, 0},
        {kRALLineStrip, 3, GX_LINESTRIP, 4},
        {kRALTriangleList, 2, GX_TRIANGLES, 6},
        {kRALTriangleStrip, 0, GX_TRIANGLESTRIP, 0},
        {kRALTriangleStrip, 3, GX_TRIANGLESTRIP, 5},
        {kRALTriangleFan, 0, GX_TRIANGLEFAN, 0},
        {kRALTriangleFan, 3, GX_TRIANGLEFAN, 5},
        {99, 7, GX_POINTS, 7},
    };
    for (auto const& c : cases)
    {
        // A value that no case expects, so an output left unwritten is noticed.
        unsigned int vertices = 1234;
        EXPECT_EQ(
            RALDeviceWii::getWiiPrimData(static_cast<eRALDrawPrimitive>(c.primitive), c.count, vertices),
            c.expected);
        EXPECT_EQ(vertices, c.vertices) << c.primitive << " x " << c.count;
    }
}

TEST_F(RALDeviceWiiTest, ProjectionCapsAndDefaultState)
{
    // This matrix ends in 0, which selects the perspective type; the caller passes no flag for it.
    mDevice.setTransformProj(ZKUTransform(ZKUMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -1, 0)));
    EXPECT_EQ(GXStandInGetState().projectionType, GX_PERSPECTIVE);
    mDevice.setTransformProj(ZKUTransform::identity());
    EXPECT_EQ(GXStandInGetState().projectionType, GX_ORTHOGRAPHIC) << "element [3][3] of 1";

    RALDeviceCaps caps;
    EXPECT_TRUE(mDevice.fillDeviceCaps(caps));
    EXPECT_EQ(caps.value0, 1u);
    EXPECT_EQ(caps.value1, 4u);
    EXPECT_EQ(caps.maxTextureWidth, 1024u);
    EXPECT_EQ(caps.maxTextureHeight, 1024u);
    EXPECT_EQ((std::vector<bool>{caps.flag0, caps.flag1, caps.flag2, caps.flag3}),
              (std::vector<bool>{false, true, false, true}));

    // Set away from the defaults first, so that a reset that skips them fails.
    GXSetCullMode(GX_CULL_BACK);
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetNumTevStages(3);
    mDevice.resetDeviceStates();
    GXPipelineState const& p = GXStandInGetState().pipeline;
    EXPECT_EQ(p.cullMode, GX_CULL_NONE);
    EXPECT_TRUE(p.zEnable);
    EXPECT_EQ(p.zFunc, GX_LEQUAL);
    EXPECT_TRUE(p.zUpdate);
    EXPECT_TRUE(p.zBeforeTexture);
    EXPECT_EQ(p.numTevStages, 1);
    EXPECT_EQ(p.numTexGens, 0);
    EXPECT_EQ(p.numChans, 1);
    EXPECT_EQ(p.tev[0].channel, GX_COLOR0A0);
    EXPECT_EQ(p.blendType, GX_BM_NONE);
    EXPECT_EQ(p.alphaComp0, GX_ALWAYS);
    EXPECT_EQ(p.matColor[0].r, 255);
}

// Counts what it hears; the device deletes it.
class CountingListener : public IRALDeviceStatsListener
{
public:
    // Keeps a reference to the caller's list, which must outlive the listener because the
    // destructor still writes to it.
    explicit CountingListener(std::vector<std::string>& heard) : mHeard(heard) {}
    ~CountingListener() override { mHeard.push_back("gone"); }
    void onFlip() override { mHeard.push_back("flip"); }
    void onDraw(bool indexed, eRALDrawPrimitive primitive, unsigned int primCount) override
    {
        mHeard.push_back((indexed ? "indexed " : "") + std::to_string(primitive) + " x " +
                         std::to_string(primCount));
    }

private:
    std::vector<std::string>& mHeard;
};

TEST_F(RALDeviceWiiTest, TheStatisticsListenerHearsFlipsAndDrawsAndGoesWithTheDevice)
{
    // Declared outside the inner scope so that it is still there when the device deletes the
    // listener. The expected texts hold the primitive's enum value and the number of primitives,
    // not of vertices.
    std::vector<std::string> heard;
    {
        CountingGraphicsMemory memory(3);
        RALDeviceWii device(new CountingListener(heard), &memory);
        RALSetupInfo setup;
        ASSERT_EQ(device.init(nullptr, setup, true), kRALResultOK);
        device.drawPrim(kRALTriangleList, 0, 2);
        device.drawIndexedPrim(kRALTriangleStrip, 0, 0, 4, 0, 2);
        device.flip(nullptr, nullptr);
        device.shutdown();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"4 x 2", "indexed 5 x 2", "flip", "gone"}));
}

TEST_F(RALDeviceWiiTest, FlipWaitsForTheRetraceOnlyWithVsyncAndNoOverride)
{
    ASSERT_EQ(start(false), kRALResultOK);
    // With two buffers, the first flip moves away from this one and the second brings it back,
    // whether or not a flip waited.
    void* const shown = mDevice.getBackBuffer();
    u32 retraces = VIStandInRetraceCount();
    EXPECT_TRUE(mDevice.flip(nullptr, nullptr));
    EXPECT_EQ(VIStandInRetraceCount(), retraces + 1);
    EXPECT_NE(mDevice.getBackBuffer(), shown) << "the buffers swap";

    mDevice.setVsyncOverrideDisable(true);
    retraces = VIStandInRetraceCount();
    mDevice.flip(nullptr, nullptr);
    EXPECT_EQ(VIStandInRetraceCount(), retraces);
    EXPECT_EQ(mDevice.getBackBuffer(), shown);

    // The device reads the settings object it was given at init, not a copy, so the change takes
    // effect at once. The override is lifted as well, leaving this field as the only reason not to
    // wait.
    mSetup.waitForVsync = false;
    mDevice.setVsyncOverrideDisable(false);
    mDevice.flip(nullptr, nullptr);
    EXPECT_EQ(VIStandInRetraceCount(), retraces);
    mDevice.shutdown();
}

TEST_F(RALDeviceWiiTest, AntiAliasingDrawsTwoHalvesAndCopiesTheBottomOneBelowTheTop)
{
    ASSERT_EQ(start(true), kRALResultOK);
    ASSERT_EQ(mDevice.beginMainPasses(), 2);
    GXStandInSetRecording(true);
    mDevice.beginMainPass(0);
    GXState const& gx = GXStandInGetState();
    EXPECT_EQ((std::vector<u32>(gx.scissor, gx.scissor + 4)), (std::vector<u32>{0, 0, 640, 230}));
    mDevice.endMainPass();
    mDevice.beginMainPass(1);
    EXPECT_EQ((std::vector<u32>(gx.scissor, gx.scissor + 4)), (std::vector<u32>{0, 226, 640, 230}));
    // Moves the picture up by 226 lines, so the bottom half is drawn at the top of the embedded
    // frame buffer.
    EXPECT_EQ(gx.scissorOffset[1], 226);
    mDevice.endMainPass();
    mDevice.endMainPasses();
    EXPECT_EQ((std::vector<u32>(gx.scissor, gx.scissor + 4)), (std::vector<u32>{0, 0, 640, 230}));

    std::vector<GXRecordEntry> copies;
    for (GXRecordEntry const& entry : GXStandInGetRecord())
    {
        if (entry.kind == GXRecordEntry::kDisplayCopy)
        {
            copies.push_back(entry);
        }
    }
    ASSERT_EQ(copies.size(), 3u);
    auto* const composition = static_cast<unsigned char*>(copies[0].dest);
    EXPECT_EQ(copies[1].dest, composition + 640 * 228 * 2) << "the bottom half lands on line 228";
    EXPECT_EQ(copies[1].copySrc[1], 2);
    EXPECT_EQ(copies[1].copySrc[3], 228);
    EXPECT_EQ(copies[2].copySrc[3], 2) << "then the spare lines are cleared";
    EXPECT_TRUE(copies[2].clear);
    GXStandInSetRecording(false);

    // Drawing into a texture uses one pass even with anti-aliasing on.
    mDevice.setRenderToTexture(true);
    EXPECT_EQ(mDevice.beginMainPasses(), 1);
    mDevice.setRenderToTexture(false);
    mDevice.shutdown();
}

TEST_F(RALDeviceWiiTest, WithoutAntiAliasingOnePassCoversTheWholeFrame)
{
    ASSERT_EQ(start(false), kRALResultOK);
    EXPECT_EQ(mDevice.beginMainPasses(), 1);
    mDevice.beginMainPass(0);
    GXState const& gx = GXStandInGetState();
    EXPECT_EQ((std::vector<u32>(gx.scissor, gx.scissor + 4)), (std::vector<u32>{0, 0, 640, 456}));
    mDevice.shutdown();
}
// One picture drawn once per pass with the library's own calls: a ramp from red at the top to blue
// at the bottom and a green triangle across the middle, where the two halves meet.
void drawPicture()
{
    Mtx44 projection;
    // Top 0 and bottom 456 make y run downwards in pixels. Near 0 and far -10 put z = 0 nearest
    // and z = 10 farthest, so the triangle at 1 lies in front of the ramp at 5.
    C_MTXOrtho(projection, 0, 456, 0, 640, 0, -10);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    // Unlit, with the colour taken from the vertices, so the picture does not depend on lights or
    // material registers.
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    struct Corner
    {
        f32 x, y, z;
        u8 r, g, b;
    };
    auto const draw = [](GXPrimitive primitive, std::initializer_list<Corner> corners)
    {
        // GX expects exactly the announced number of vertices, each with its attributes in order:
        // position, then colour.
        GXBegin(primitive, GX_VTXFMT0, static_cast<u16>(corners.size()));
        for (Corner const& c : corners)
        {
            GXPosition3f32(c.x, c.y, c.z);
            GXColor4u8(c.r, c.g, c.b, 255);
        }
        GXEnd();
    };
    draw(
        GX_QUADS,
        {{40, 20, 5, 255, 0, 0}, {600, 20, 5, 255, 0, 0}, {600, 436, 5, 0, 0, 255}, {40, 436, 5, 0, 0, 255}});
    draw(GX_TRIANGLES, {{320, 100, 1, 0, 255, 0}, {480, 360, 1, 0, 255, 0}, {160, 360, 1, 0, 255, 0}});
}

TEST_F(RALDeviceWiiTest, BothAntiAliasedHalvesMakeOneShownFrame)
{
    ASSERT_EQ(start(true), kRALResultOK);
    mDevice.beginScene();
    mDevice.resetDeviceStates();
    // The pass count is asked for again before each turn, so the answer must stay the same while
    // the halves are drawn.
    for (int pass = 0; pass < mDevice.beginMainPasses(); ++pass)
    {
        mDevice.beginMainPass(pass);
        drawPicture();
        mDevice.endMainPass();
    }
    mDevice.endMainPasses();
    mDevice.flip(nullptr, nullptr);
    EXPECT_EQ(GXStandInErrorCount(), 0u);

    u32 width = 0;
    u32 height = 0;
    u8 const* shown = VIStandInShownFrame(&width, &height);
    ASSERT_EQ(width, 640u);
    ASSERT_EQ(height, 456u);
    GoldenPicture const picture{width, height, std::vector<std::uint8_t>(shown, shown + width * height * 3)};
    EXPECT_TRUE(matchesGolden("ral_anti_aliased_halves", picture, 6, 200));
    mDevice.shutdown();
}
} // namespace
