#include "console/VI.h"
#include "GXDrawing.h"
#include "console/OS.h"
#include "console/SC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
class VITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VIStandInSetHeadless(true);
        VIInit();
        gxtest::setUpScreen();
        VIConfigure(&GXNtsc480IntDf);
    }
    void TearDown() override { VISetBlack(GX_FALSE); }

    // Copies the frame buffer to an external frame buffer and shows it.
    void show()
    {
        GXSetDispCopySrc(0, 0, 640, 480);
        GXSetDispCopyDst(640, 480);
        GXSetDispCopyYScale(1.0f);
        GXCopyDisp(xfb.data(), GX_FALSE);
        VISetNextFrameBuffer(xfb.data());
        VIFlush();
    }

    std::vector<u8> xfb = std::vector<u8>(640 * 480 * 2);
};

TEST_F(VITest, ShownFrameIsTheCopiedPictureAndBlackShowsBlack)
{
    gxtest::clear({200, 40, 40, 255});
    show();
    u32 width = 0;
    u32 height = 0;
    u8 const* frame = VIStandInShownFrame(&width, &height);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    EXPECT_NEAR(frame[0], 200, 3);
    EXPECT_NEAR(frame[1], 40, 3);

    VISetBlack(GX_TRUE);
    show();
    frame = VIStandInShownFrame(&width, &height);
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[3 * 640 * 240 + 1], 0);
    EXPECT_TRUE(VIStandInIsHeadless());
}

// The shown frame is the frame buffer, gamma and black as they were at the flush, however late it
// is asked for: writing the buffer again or changing the settings afterwards shows nothing new.
TEST_F(VITest, ShownFrameIsTheFlushedOne)
{
    gxtest::clear({200, 40, 40, 255});
    show();
    gxtest::clear({0, 0, 220, 255});
    GXCopyDisp(xfb.data(), GX_FALSE);
    VISetGamma(VI_GM_2_0);
    VISetBlack(GX_TRUE);
    u32 width = 0;
    u32 height = 0;
    u8 const* frame = VIStandInShownFrame(&width, &height);
    EXPECT_NEAR(frame[0], 200, 3);
    EXPECT_NEAR(frame[2], 40, 3);

    VISetBlack(GX_FALSE);
    show();
    VISetGamma(VI_GM_1_0);
    frame = VIStandInShownFrame(&width, &height);
    EXPECT_EQ(frame[0], 0);
    EXPECT_GT(frame[2], 230);
}

// Every shown pixel is its pair's Y, U and V back in R, G, B (each clamped), over all kinds of bytes
// and a width whose last pixel has no partner.
TEST_F(VITest, ShownFrameConvertsEachPairsBytes)
{
    GXRenderModeObj mode = GXNtsc480IntDf;
    mode.fbWidth = 37;
    mode.xfbHeight = 5;
    VIConfigure(&mode);
    u32 const stride = 48;
    std::vector<u8> bytes(stride * 2 * mode.xfbHeight);
    u32 seed = 7;
    for (u8& b : bytes)
    {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<u8>(seed >> 16);
    }
    VISetNextFrameBuffer(bytes.data());
    VIFlush();
    u32 width = 0;
    u32 height = 0;
    u8 const* frame = VIStandInShownFrame(&width, &height);
    ASSERT_EQ(width, 37u);
    ASSERT_EQ(height, 5u);
    auto clampByte = [](int v) { return std::clamp(v, 0, 255); };
    u32 differing = 0;
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            u8 const* pair = &bytes[y * stride * 2 + (x & ~1u) * 2];
            int const c = bytes[y * stride * 2 + x * 2] - 16;
            int const d = pair[1] - 128;
            int const e = pair[3] - 128;
            int const expected[3] = {clampByte((298 * c + 409 * e + 128) >> 8),
                                     clampByte((298 * c - 100 * d - 208 * e + 128) >> 8),
                                     clampByte((298 * c + 516 * d + 128) >> 8)};
            for (int ch = 0; ch < 3; ++ch)
            {
                differing += frame[(y * width + x) * 3 + ch] != expected[ch] ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0u);
    VISetNextFrameBuffer(xfb.data());
}

// The frame buffer is read as the mode describes it: one in a console arena too small for that is
// not shown, and nothing past it is read.
TEST_F(VITest, FrameBufferTooSmallForTheModeIsNotShown)
{
    gxtest::clear({0, 0, 200, 255});
    show();
    u32 const shown = VIStandInShownFrameCount();
    u8* const arenaEnd = static_cast<u8*>(OSGetMEM2ArenaHi());
    VISetNextFrameBuffer(arenaEnd - 640 * 456 * 2);
    VIFlush();
    EXPECT_EQ(VIStandInShownFrameCount(), shown);
    VISetNextFrameBuffer(xfb.data());
}

TEST_F(VITest, GammaIsAppliedWhenShown)
{
    gxtest::clear({128, 128, 128, 255});
    VISetGamma(VI_GM_2_0);
    show();
    u32 width = 0;
    u32 height = 0;
    u8 const brighter = VIStandInShownFrame(&width, &height)[0];
    VISetGamma(VI_GM_1_0);
    show();
    EXPECT_GT(brighter, VIStandInShownFrame(&width, &height)[0] + 40);
}

TEST_F(VITest, ScreenshotHasTheFrameSize)
{
    VIConfigure(&GXNtsc480ProgAa);
    gxtest::clear({0, 90, 0, 255});
    show();
    // One file per run, so that runs side by side never read each other's picture.
    std::string const path =
        (std::filesystem::temp_directory_path() / ("vi-test-screenshot-" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(VIStandInWriteScreenshot(path.c_str()));
    GoldenPicture picture;
    ASSERT_TRUE(readPng(path, picture));
    EXPECT_EQ(picture.width, 640u);
    EXPECT_EQ(picture.height, 480u);
    EXPECT_NEAR(picture.rgb[1], 90, 3);
    std::remove(path.c_str());
}

// NTSC with the anti-aliased mode: the picture drawn in two scissored halves, the bottom one moved up
// by the box offset and copied at line 228, shows the same as one full draw.
TEST_F(VITest, TwoScissoredHalvesShowLikeOneFullDraw)
{
    auto scene = []
    {
        gxtest::triangle({20, 10, 1, {255, 0, 0, 255}, 0, 0}, {620, 200, 2, {0, 255, 0, 255}, 0, 0},
                         {100, 450, 3, {0, 0, 255, 255}, 0, 0});
        gxtest::quad(300, 200, 500, 260, 0.5f, {255, 255, 0, 255});
    };
    auto setUp = []
    {
        gxtest::setUpScreen();
        GXSetViewport(0, 0, 640, 456, 0, 1);
        Mtx44 projection;
        C_MTXOrtho(projection, 0, 456, 0, 640, 0, -10);
        GXSetProjection(projection, GX_ORTHOGRAPHIC);
        GXSetCopyClear({30, 30, 30, 255}, 0xFFFFFF);
        GXSetCopyFilter(GX_FALSE, nullptr, GX_FALSE, nullptr);
    };
    std::vector<u8> full(640 * 456 * 2);
    setUp();
    GXSetScissor(0, 0, 640, 456);
    gxtest::clear({30, 30, 30, 255});
    scene();
    GXSetDispCopySrc(0, 0, 640, 456);
    GXCopyDisp(full.data(), GX_TRUE);

    std::vector<u8> halves(640 * 456 * 2);
    std::vector<u8> spare(2560);
    setUp();
    gxtest::clear({30, 30, 30, 255});
    GXSetScissor(0, 0, 640, 230);
    scene();
    GXSetDispCopySrc(0, 0, 640, 230);
    GXCopyDisp(halves.data(), GX_TRUE);
    GXSetScissor(0, 226, 640, 230);
    GXSetScissorBoxOffset(0, 226);
    scene();
    GXSetCopyClamp(GX_CLAMP_BOTTOM);
    GXSetDispCopySrc(0, 2, 640, 228);
    GXCopyDisp(halves.data() + 640 * 228 * 2, GX_TRUE);
    GXSetCopyClamp(GX_CLAMP_TOP | GX_CLAMP_BOTTOM);
    GXSetDispCopySrc(0, 0, 640, 2);
    GXCopyDisp(spare.data(), GX_TRUE);
    GXDrawDone(); // the copies are read back

    u32 differing = 0;
    for (std::size_t i = 0; i < full.size(); ++i)
    {
        differing += std::abs(full[i] - halves[i]) > 2 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST(VISettingsTest, TvFormatAndSystemSettingsDefaultToNtscInterlaced)
{
    EXPECT_EQ(VIGetTvFormat(), VI_NTSC);
    EXPECT_EQ(VIGetDTVStatus(), 0u);
    EXPECT_EQ(SCGetProgressiveMode(), 0);
    EXPECT_EQ(SCGetEuRgb60Mode(), 0);
    EXPECT_EQ(GXNtsc480IntDf.viTVmode, VI_TVMODE(VI_NTSC, VI_INTERLACE));
    EXPECT_EQ(GXPal524IntAa.aa, 1);
}
} // namespace
