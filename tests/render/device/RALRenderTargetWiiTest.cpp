#include "render/device/RALRenderTargetWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALScreenBlurWii.h"
#include "render/device/RALShadowMapWii.h"

#include "CountingGraphicsMemory.h"

#include "console/GXState.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace
{
// Texel (x, y) of an IA8 texture of the width: its two bytes, alpha first.
unsigned char const* ia8Texel(unsigned char const* texels, unsigned int x, unsigned int y, unsigned int width)
{
    // IA8 texels lie in tiles of 4 by 4, 32 bytes each, row by row inside a tile. For x = 5, y =
    // 130 and a width of 256, the tile is 32 * 64 + 1 = 2049 and the texel within it 2 * 4 + 1 =
    // 9, so the offset is 2049 * 32 + 9 * 2 = 65586. The width has to be a multiple of 4.
    return texels + ((y / 4) * (width / 4) + x / 4) * 32 + ((y % 4) * 4 + x % 4) * 2;
}

class RALRenderTargetWiiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VIStandInSetHeadless(true);
        GXStandInReset();
    }

    void start(bool antiAliasing)
    {
        // The device holds a pointer to the memory, so it has to go before the memory is replaced.
        mDevice.reset();
        mMemory.emplace(3);
        mDevice.emplace(nullptr, &*mMemory);
        mSetup.antiAliasing = antiAliasing;
        ASSERT_EQ(mDevice->init(nullptr, mSetup, true), 0x20000u);
    }

    static RALTextureInfo info(unsigned int size, eRALSurfaceFormat format)
    {
        RALTextureInfo result;
        result.width = size;
        result.height = size;
        result.surfaceFormat = format;
        return result;
    }

    // Marks the state a push or pop may change, so that a test sees what it touched.
    static void markPixelState()
    {
        // Under anti-aliasing a pop sets another format and turns dither and the filter on.
        // Without it these values must stay as they are here.
        GXSetPixelFmt(GX_PF_RGBA6_Z24, GX_ZC_LINEAR);
        GXSetDither(GX_FALSE);
        GXSetCopyFilter(GX_FALSE, nullptr, GX_FALSE, nullptr);
    }

    RALSetupInfo mSetup;
    std::optional<CountingGraphicsMemory> mMemory;
    // Declared after mMemory, so that it is destroyed first, while the memory it uses still
    // exists.
    std::optional<RALDeviceWii> mDevice;
};

TEST_F(RALRenderTargetWiiTest, PushAndPopSwitchTheAntiAliasedPixelFormatOnlyUnderAntiAliasing)
{
    for (bool antiAliasing : {true, false})
    {
        SCOPED_TRACE(antiAliasing);
        GXStandInReset();
        start(antiAliasing);
        std::unique_ptr<IRALTexture> target(mDevice->createRenderTarget());
        ASSERT_TRUE(target->init(*mDevice, info(64, kRALSurfaceFormat_RGBA8)));
        RALViewport screen;
        mDevice->getViewport(screen);
        // Comes after the start of the device and the init of the target, so that a difference
        // found later is due to the push or the pop.
        markPixelState();

        bool flag = false;
        ASSERT_TRUE(target->push(target->getTextureInfo(), flag));
        // A reference to the live state: the same name shows the result of the push here and that
        // of the pop further down.
        GXState const& gx = GXStandInGetState();
        EXPECT_FALSE(mDevice->isAntiAliasing()) << "drawing into a texture";
        EXPECT_EQ(gx.scissor[2], 64u);
        EXPECT_EQ(gx.viewport[3], 64.0f);
        // Without anti-aliasing this is still the marked format, so the push did not set one.
        EXPECT_EQ(gx.pixelFmt, antiAliasing ? GX_PF_RGB8_Z24 : GX_PF_RGBA6_Z24);

        ASSERT_TRUE(target->pop());
        EXPECT_EQ(gx.texCopyFormat, GX_TF_RGBA8);
        RALViewport restored;
        mDevice->getViewport(restored);
        EXPECT_EQ(restored, screen);
        EXPECT_EQ(gx.scissor[3], screen.height);
        EXPECT_EQ(mDevice->isAntiAliasing(), antiAliasing);
        EXPECT_EQ(gx.pixelFmt, antiAliasing ? GX_PF_RGB565_Z16 : GX_PF_RGBA6_Z24);
        EXPECT_EQ(gx.dither, antiAliasing);
        // Hardware anti-aliasing also depends on the render mode: if that mode has none, the flag
        // stays off even with the setting on.
        EXPECT_EQ(gx.aa, antiAliasing && mDevice->getRenderMode().aa != 0);
        EXPECT_EQ(gx.verticalFilter, antiAliasing);
        // Depth and colour writes must be on again after the pop, or the next draws to the screen
        // would leave nothing behind.
        EXPECT_TRUE(gx.pipeline.zUpdate && gx.pipeline.colorUpdate && gx.pipeline.zFunc == GX_LEQUAL);
    }
}

TEST_F(RALRenderTargetWiiTest, PopCopiesInTheFormatOfTheSurface)
{
    start(false);
    RALRenderTargetWii compressed(*mDevice);
    ASSERT_TRUE(compressed.init(*mDevice, info(16, kRALSurfaceFormat_DXT1)));
    bool flag = false;
    compressed.push(compressed.getTextureInfo(), flag);
    ASSERT_TRUE(compressed.pop());
    EXPECT_EQ(GXStandInGetState().texCopyFormat, GX_TF_CMPR);

    // A surface the console cannot hold is copied as RGBA8.
    RALRenderTargetWii other(*mDevice);
    // Room for 16 by 16 texels of 4 bytes, which is what an RGBA8 copy of that size takes.
    std::vector<unsigned char> texels(16 * 16 * 4);
    other.initTexture(texels.data(), 16, 16, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE,
                      info(16, static_cast<eRALSurfaceFormat>(2)));
    other.push(other.getTextureInfo(), flag);
    ASSERT_TRUE(other.pop());
    EXPECT_EQ(GXStandInGetState().texCopyFormat, GX_TF_RGBA8);
    EXPECT_EQ(GXStandInGetState().texCopySrc[2], 16u);
}

TEST_F(RALRenderTargetWiiTest, AFailedPopStillReturnsToTheScreen)
{
    start(true);
    RALRenderTargetWii target(*mDevice);
    RALViewport screen;
    mDevice->getViewport(screen);
    bool flag = false;
    // The target was never initialised, so it has no texels to copy into. The push works from the
    // info alone, and the trouble first shows at the pop.
    ASSERT_TRUE(target.push(info(32, kRALSurfaceFormat_RGBA8), flag));

    EXPECT_FALSE(target.pop()) << "no texel memory";
    RALViewport restored;
    mDevice->getViewport(restored);
    // The pop reports failure but still brings back the viewport, the scissor and the anti-aliased
    // format; otherwise later draws would stay confined to 32 by 32 pixels.
    EXPECT_EQ(restored, screen);
    EXPECT_TRUE(mDevice->isAntiAliasing());
    EXPECT_EQ(GXStandInGetState().pixelFmt, GX_PF_RGB565_Z16);
    EXPECT_EQ(GXStandInGetState().scissor[2], screen.width);
}

TEST_F(RALRenderTargetWiiTest, TheScreenBlurDrawsInto256SquareWithAConstantOffsetTexture)
{
    start(false);
    std::unique_ptr<IRALScreenBlur> blur(mDevice->createScreenBlur());
    // The offset texture and the blur factor are read through the console class, hence the cast.
    auto& wii = static_cast<RALScreenBlurWii&>(*blur);
    EXPECT_EQ(blur->getWidth(), 256u);
    EXPECT_EQ(blur->getHeight(), 256u);
    ASSERT_NE(blur->getTexture(), nullptr);
    ASSERT_NE(wii.getOffsetTexture(), nullptr);
    EXPECT_EQ(wii.getOffsetTexture()->getTextureInfo().surfaceFormat, kRALSurfaceFormat_IA8);

    unsigned int pitch = 0;
    unsigned char const* offsets = wii.getOffsetTexture()->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(offsets, nullptr);
    // Stands for 64 by 64 texels of 2 bytes, 8192 bytes in all, so both bytes of each texel must
    // be 1.
    std::vector<unsigned char> const ones(64 * 64 * 2, 1);
    EXPECT_EQ(std::memcmp(offsets, ones.data(), ones.size()), 0);
    // The pointer from lock() is used only up to here; each lock in these tests is paired with an
    // unlock.
    wii.getOffsetTexture()->unlock();

    ASSERT_TRUE(blur->begin());
    EXPECT_EQ(GXStandInGetState().viewport[2], 256.0f);
    ASSERT_TRUE(blur->end());
    EXPECT_EQ(GXStandInGetState().texCopySrc[3], 256u);
    blur->setBlurFactor(0.5f);
    EXPECT_EQ(wii.getBlurFactor(), 0.5f);
}

TEST_F(RALRenderTargetWiiTest, TheShadowPassDrawsInsideABorderAndCopiesDepth)
{
    for (bool antiAliasing : {false, true})
    {
        SCOPED_TRACE(antiAliasing);
        GXStandInReset();
        start(antiAliasing);
        std::unique_ptr<IRALShadowMap> map(mDevice->createShadowMap());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getResolution(), 512u);
        EXPECT_EQ(map->getTextureInfo().surfaceFormat, kRALSurfaceFormat_IA8);
        // Before the first pass the whole texture counts. A pass fills only 456 of the 512 rows,
        // so the scale for v then drops to 456 / 512 = 0.890625.
        EXPECT_EQ(map->getUVScale(), (ZKUVector2{1.0f, 1.0f}));

        map->beginRender();
        GXState const& gx = GXStandInGetState();
        EXPECT_EQ((std::vector<float>(gx.viewport, gx.viewport + 4)), (std::vector<float>{0, 0, 512, 456}));
        // A border of 3 pixels on all sides stays undrawn: 512 - 6 = 506 and 456 - 6 = 450.
        EXPECT_EQ((std::vector<u32>(gx.scissor, gx.scissor + 4)), (std::vector<u32>{3, 3, 506, 450}));
        EXPECT_FALSE(gx.aa);
        EXPECT_EQ(gx.pixelFmt, GX_PF_RGB8_Z24);

        map->endRender();
        // The depth is copied as Z16 into a texture that reads as IA8. Both have two bytes a
        // texel, so the depth can be sampled as alpha and intensity.
        EXPECT_EQ(gx.texCopyFormat, GX_TF_Z16);
        EXPECT_EQ(gx.texCopyDst[0], 512u);
        EXPECT_EQ(map->getUVScale(), (ZKUVector2{1.0f, 0.890625f}));
        // The end of the pass changes the format only under anti-aliasing; otherwise the format
        // set for the pass remains.
        EXPECT_EQ(gx.pixelFmt, antiAliasing ? GX_PF_RGB565_Z16 : GX_PF_RGB8_Z24);
        EXPECT_EQ(mDevice->isAntiAliasing(), antiAliasing);
        EXPECT_EQ(gx.scissor[2], 640u);
    }
}

TEST_F(RALRenderTargetWiiTest, TheRampHoldsItsOwnCoordinatesAsBytes)
{
    start(false);
    std::unique_ptr<IRALShadowMap> map(mDevice->createShadowMap());
    IRALTexture* ramp = map->getRampMap();
    ASSERT_NE(ramp, nullptr);
    unsigned int pitch = 0;
    unsigned char const* texels = ramp->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(texels, nullptr);
    // The points (0, 255) and (255, 0) would reveal swapped coordinates, and the other two lie
    // inside tiles, where a wrong texel order would show.
    for (auto [x, y] : {std::pair{200u, 7u}, std::pair{0u, 255u}, std::pair{255u, 0u}, std::pair{5u, 130u}})
    {
        unsigned char const* texel = ia8Texel(texels, x, y, 256);
        EXPECT_EQ(texel[0], x);
        EXPECT_EQ(texel[1], y);
    }
    ramp->unlock();
}

// Before the first pass the map reads as the far plane everywhere; a pass copies the frame buffer's
// depth into the rows it covers and leaves the far plane below them.
TEST_F(RALRenderTargetWiiTest, DepthLeftInTheFrameBufferBecomesTheShadowTexture)
{
    start(false);
    std::unique_ptr<IRALShadowMap> map(mDevice->createShadowMap());
    // Locks the shadow texture, compares the listed texels with one 16-bit depth split into its
    // two bytes, and unlocks it again, so it can be called before and after a pass.
    auto expectTexels = [&](std::vector<std::pair<unsigned int, unsigned int>> const& at, unsigned char high,
                            unsigned char low)
    {
        unsigned int pitch = 0;
        unsigned char const* texels = map->getTexture()->lock(pitch, 0, kRALCubemapFace_None);
        ASSERT_NE(texels, nullptr);
        for (auto [x, y] : at)
        {
            unsigned char const* texel = ia8Texel(texels, x, y, 512);
            EXPECT_EQ(texel[0], high) << "high byte of the depth at " << x << ", " << y;
            EXPECT_EQ(texel[1], low) << "low byte at " << x << ", " << y;
        }
        map->getTexture()->unlock();
    };
    expectTexels({{0, 0}, {300, 455}, {511, 511}}, 0xFF, 0xFF);

    map->beginRender();
    // A clearing copy leaves the latched depth all over the pass's frame buffer.
    GXSetCopyClear(GXColor{0, 0, 0, 0}, 0x123456);
    // I8 takes one byte a texel, so this holds the 512 by 456 pixels of the pass. Its contents do
    // not matter; the copy is made for the clear that follows it.
    std::vector<unsigned char> scratch(512 * 456);
    GXSetTexCopySrc(0, 0, 512, 456);
    GXSetTexCopyDst(512, 456, GX_TF_I8, GX_FALSE);
    GXCopyTex(scratch.data(), GX_TRUE);
    // Copies the depth the clear left behind. Z16 keeps the upper 16 of the 24 bits, so 0x123456
    // arrives as 0x12 and 0x34.
    map->endRender();

    expectTexels({{0, 0}, {300, 455}}, 0x12, 0x34);
    // Row 455 is the last one the pass covers. From row 456 on, the texels still hold the 0xFFFF
    // they had before it.
    expectTexels({{300, 456}, {511, 511}}, 0xFF, 0xFF);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
