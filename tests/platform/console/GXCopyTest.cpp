/*
 * Compares display and texture copies of the embedded frame buffer with references built from the
 * same pixels. Each case draws noise, reads it back as the reference's input, sets the copy's
 * state, copies and compares, then looks at pixels in and around the rectangle to see what was
 * cleared. Display copies are checked against a plain loop written here, texture copies against
 * the texel encoder or, when halved, only against the result made without workers. The drawing
 * state is global, so each case sets what it needs again, and both tests return the worker count
 * to zero.
 */
#include "GXDrawing.h"

#include "console/GXStandInDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
constexpr u32 kEfbWidth = 640;
constexpr u32 kEfbHeight = 528;

// One display copy's settings.
struct DisplayCopy
{
    char const* name;
    u16 left, top, width, height;
    // Sets the spacing of output rows, not how many pixels are copied; where it is smaller than
    // width, width decides the spacing.
    u16 dstWidth;
    // Output lines per source line, so 17 lines at 2.5 give 42.5, rounded to 43.
    f32 yScale;
    u8 const* vfilter; // null for none
    u32 clamp;
    GXGamma gamma;
    bool clear;
};

// The whole embedded frame buffer in small quads of random corner colours, so that neighbouring
// pixels and lines differ in every channel.
std::vector<GXColor> drawNoise()
{
    gxtest::setUpScreen();
    GXSetViewport(0, 0, kEfbWidth, kEfbHeight, 0, 1);
    GXSetScissor(0, 0, kEfbWidth, kEfbHeight);
    Mtx44 projection;
    C_MTXOrtho(projection, 0, kEfbHeight, 0, kEfbWidth, 0, -10);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    // The seed restarts on each call, so every case gets the same picture and results can be
    // compared between worker counts.
    u32 seed = 12345;
    auto color = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        u32 const v = seed >> 8;
        return GXColor{static_cast<u8>(v), static_cast<u8>(v >> 8), static_cast<u8>(v * 7 >> 16), 255};
    };
    // The rows of quads fit exactly (48 of 11 lines), but the last column starts at 637 and
    // reaches 650, so the scissor has to cut it at 640.
    for (u32 y = 0; y < kEfbHeight; y += 11)
    {
        for (u32 x = 0; x < kEfbWidth; x += 13)
        {
            f32 const x0 = static_cast<f32>(x), y0 = static_cast<f32>(y);
            gxtest::triangle({x0, y0, 1, color(), 0, 0}, {x0 + 13, y0, 1, color(), 0, 0},
                             {x0, y0 + 11, 1, color(), 0, 0});
            gxtest::triangle({x0 + 13, y0, 1, color(), 0, 0}, {x0 + 13, y0 + 11, 1, color(), 0, 0},
                             {x0, y0 + 11, 1, color(), 0, 0});
        }
    }
    std::vector<GXColor> efb(kEfbWidth * kEfbHeight);
    for (u32 y = 0; y < kEfbHeight; ++y)
    {
        for (u32 x = 0; x < kEfbWidth; ++x)
        {
            efb[y * kEfbWidth + x] = GXStandInReadPixel(x, y);
        }
    }
    return efb;
}

// What the copy writes, worked out one pixel and one channel at a time: the vertical filter over
// the lines above and below (clamped where the copy clamps), the gamma, then Y U Y V per pair.
std::vector<u8> plainCopy(DisplayCopy const& c, std::vector<GXColor> const& efb, std::size_t bytes)
{
    // The same fill as the real buffer's, so bytes that the copy must leave alone compare equal,
    // such as row padding and the spare row at the end.
    std::vector<u8> out(bytes, 0xA5);
    // Rows are padded to a multiple of 16 pixels: width 23 with dstWidth 16 gives 32.
    u32 const stride = (std::max<u32>(c.dstWidth, c.width) + 15) & ~15u;
    u32 const lines = static_cast<u32>(c.height * c.yScale + 0.5f);
    u8 const* const f = c.vfilter;
    // The seven taps reduce to three weights, for the line above, the line itself and the line
    // below. kDeflicker gives 16, 32 and 16, which add up to 64 and so keep the brightness.
    int const w[3] = {f ? f[0] + f[1] : 0, f ? f[2] + f[3] + f[4] : 0, f ? f[5] + f[6] : 0};
    auto shown = [&](u32 x, u32 line, int channel)
    {
        // Indexing from r reaches g and b, which relies on the channels lying side by side in
        // GXColor. The row counts from the top of the frame buffer, while x counts from the copy's
        // left edge.
        auto at = [&](u32 row) { return (&efb[row * kEfbWidth + c.left + x].r)[channel]; };
        int value = at(line);
        if (c.vfilter != nullptr)
        {
            u32 const bottom = c.top + c.height;
            bool const clampAbove = line == c.top && ((c.clamp & GX_CLAMP_TOP) != 0 || line == 0);
            bool const clampBelow =
                line + 1 == bottom && ((c.clamp & GX_CLAMP_BOTTOM) != 0 || bottom == kEfbHeight);
            int const sum = w[0] * at(clampAbove ? line : line - 1) + w[1] * value +
                            w[2] * at(clampBelow ? line : line + 1);
            // Adding 32 rounds the division by 64. With kHeavy the weights add up to 441, so an
            // even area of 100 gives 689 and is held at 255.
            value = std::min((sum + 32) >> 6, 255);
        }
        // Gamma applies to the filtered and limited value; swapping the two steps would change the
        // bytes.
        if (c.gamma != GX_GM_1_0)
        {
            f32 const exponent = c.gamma == GX_GM_1_7 ? 1.0f / 1.7f : 1.0f / 2.2f;
            value =
                static_cast<int>(std::lround(255.0f * std::pow(static_cast<f32>(value) / 255.0f, exponent)));
        }
        return value;
    };
    auto yuv = [&](u32 x, u32 line, int(&v)[3])
    {
        int const r = shown(x, line, 0), g = shown(x, line, 1), b = shown(x, line, 2);
        // Black gives 16 and white 235. The chroma sums can be negative and count on the shift
        // rounding down: for pure red, v[1] is (-9562 >> 8) + 128 = 90, where a division would
        // give 91.
        v[0] = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
        v[1] = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
        v[2] = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
    };
    for (u32 y = 0; y < lines; ++y)
    {
        u32 const line = c.top + std::min<u32>(c.height - 1, static_cast<u32>(y / c.yScale));
        u8* const row = out.data() + static_cast<std::size_t>(y) * stride * 2;
        for (u32 x = 0; x < c.width; x += 2)
        {
            int first[3], second[3];
            yuv(x, line, first);
            // An odd width pairs the last column with itself and still writes four bytes, so 23
            // pixels fill 48 bytes.
            yuv(std::min<u32>(x + 1, c.width - 1), line, second);
            row[2 * x] = static_cast<u8>(first[0]);
            // Each pixel keeps its own luma, while the pair shares the mean of its chroma.
            row[2 * x + 1] = static_cast<u8>((first[1] + second[1]) / 2);
            row[2 * x + 2] = static_cast<u8>(second[0]);
            row[2 * x + 3] = static_cast<u8>((first[2] + second[2]) / 2);
        }
    }
    return out;
}

// Every byte of the external frame buffer, and none past the copy's own, is the plain working's,
// over Y scales, filters that saturate, clamps, gammas, odd widths and rectangles at the edges; a
// copy that clears fills just its rectangle. The same whether the copy is made on this thread or
// shared among drawing workers (the filter reads lines that other parts copy and clear).
TEST(GXCopyTest, DisplayCopyWritesEachSettingsBytes)
{
    constexpr u8 kDeflicker[7] = {8, 8, 10, 12, 10, 8, 8};
    constexpr u8 kHeavy[7] = {63, 63, 63, 63, 63, 63, 63};
    constexpr u8 kSharp[7] = {0, 0, 21, 22, 21, 0, 0};
    DisplayCopy const cases[] = {
        {"full frame, deflicker", 0, 0, 640, 456, 640, 1.0f, kDeflicker, 3, GX_GM_1_0, true},
        {"scaled to 480 lines, unclamped", 0, 0, 640, 456, 640, 480.0f / 456.0f, kDeflicker, 0, GX_GM_1_0,
         false},
        {"bottom half reading the line above", 0, 2, 640, 226, 640, 1.0f, kDeflicker, GX_CLAMP_BOTTOM,
         GX_GM_1_0, true},
        {"odd width, unfiltered, gamma 1.7", 3, 5, 317, 100, 320, 1.0f, nullptr, 0, GX_GM_1_7, false},
        {"saturating filter, gamma 2.2, scale 2.5", 100, 40, 23, 17, 16, 2.5f, kHeavy, 0, GX_GM_2_2, true},
        {"one pixel wide", 639, 7, 1, 9, 0, 1.3f, kSharp, 0, GX_GM_1_0, false},
        {"at the bottom edge", 5, 500, 15, 28, 48, 1.0f, kSharp, 0, GX_GM_1_7, true},
        {"lines the scale leaves out", 8, 300, 9, 3, 9, 1.1f, kHeavy, GX_CLAMP_TOP, GX_GM_1_0, true},
    };
    // Zero workers makes the copy on this thread, and three share it out.
    for (u32 const workers : {0u, 3u})
    {
        for (DisplayCopy const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", " << workers << " workers");
            GXStandInSetDrawingThreads(workers);
            std::vector<GXColor> const efb = drawNoise();
            GXSetDispCopySrc(c.left, c.top, c.width, c.height);
            u32 const lines = GXSetDispCopyYScale(c.yScale);
            GXSetDispCopyDst(c.dstWidth, static_cast<u16>(lines));
            GXSetCopyFilter(GX_FALSE, nullptr, c.vfilter != nullptr, c.vfilter);
            GXSetCopyClamp(c.clamp);
            GXSetDispCopyGamma(c.gamma);
            GXSetCopyClear({1, 2, 3, 4}, 0x123456);
            // One row more than the copy needs, left at the fill value, shows up a write past the
            // end. A full 640 by 456 copy gets 640 * 457 * 2 = 584960 bytes.
            std::size_t const bytes = ((std::max<u32>(c.dstWidth, c.width) + 15) & ~15u) * (lines + 1) * 2;
            std::vector<u8> xfb(bytes, 0xA5);
            GXCopyDisp(xfb.data(), c.clear);
            GXDrawDone(); // the copy is read back

            std::vector<u8> const expected = plainCopy(c, efb, bytes);
            // The position of the first difference equals the size only when all bytes match, so a
            // failure prints the offset of the first wrong byte.
            EXPECT_EQ(std::mismatch(xfb.begin(), xfb.end(), expected.begin()).first - xfb.begin(),
                      static_cast<std::ptrdiff_t>(bytes));
            u32 const right = c.left + c.width - 1;
            u32 const bottom = c.top + c.height - 1;
            EXPECT_EQ(GXStandInReadPixel(right, bottom).r, c.clear ? 1 : efb[bottom * kEfbWidth + right].r);
            // The noise is drawn at a single depth, so finding the clear depth here tells whether
            // the clear ran.
            EXPECT_EQ(GXStandInReadDepth(c.left, c.top) == 0x123456, c.clear);
            // The neighbours just outside must keep their noise; each check is skipped where the
            // rectangle touches that edge of the frame buffer.
            if (c.top > 0)
            {
                EXPECT_EQ(GXStandInReadPixel(c.left, c.top - 1).g, efb[(c.top - 1) * kEfbWidth + c.left].g);
            }
            if (right + 1 < kEfbWidth)
            {
                EXPECT_EQ(GXStandInReadPixel(right + 1, bottom).b, efb[bottom * kEfbWidth + right + 1].b);
            }
            if (bottom + 1 < kEfbHeight)
            {
                EXPECT_EQ(GXStandInReadDepth(c.left, bottom + 1) == 0x123456, false);
            }
        }
    }
    GXStandInSetDrawingThreads(0);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// A texture copy writes the texels of its whole rectangle encoded at once, in formats of 4- and
// 8-row tiles and heights that end inside a tile; a copy that clears clears its whole rectangle (a
// halved copy's odd last row too) and no more. Shared among drawing workers, the copy writes the
// same texels as made on this thread.
TEST(GXCopyTest, TextureCopyWritesTheWholeRectangle)
{
    struct Case
    {
        char const* name;
        u16 left, top, width, height;
        GXTexFmt format;
        bool halve;
    };
    // 83 rows end three rows into a 4-row tile, and 90 rows end two rows into an 8-row one.
    // Halving 71 rows gives 35, which leaves the last source row without output though it must
    // still be cleared. Halving one row would give none, so the output size is held at 1 or more.
    Case const cases[] = {
        {"colour, 4-row tiles, ends inside a tile", 7, 3, 61, 83, GX_TF_RGBA8, false},
        {"intensity, 8-row tiles", 100, 200, 40, 90, GX_TF_I4, false},
        {"compressed, 8-row tiles", 0, 0, 96, 72, GX_TF_CMPR, false},
        {"depth, halved, odd height", 30, 400, 50, 71, GX_TF_Z24X8, true},
        {"one row, halved", 500, 527, 9, 1, GX_TF_RGB565, true},
    };
    // Filled in the pass without workers and indexed by case, so that pass has to come first.
    std::vector<std::vector<u8>> madeHere;
    for (u32 const workers : {0u, 3u})
    {
        for (std::size_t k = 0; k < std::size(cases); ++k)
        {
            Case const& c = cases[k];
            SCOPED_TRACE(testing::Message() << c.name << ", " << workers << " workers");
            GXStandInSetDrawingThreads(workers);
            std::vector<GXColor> const efb = drawNoise();
            u32 const scale = c.halve ? 2 : 1;
            u32 const outWidth = std::max<u32>(1, c.width / scale);
            u32 const outHeight = std::max<u32>(1, c.height / scale);
            std::vector<u8> texels(gxTexelBytes(c.format, outWidth, outHeight));
            GXSetTexCopySrc(c.left, c.top, c.width, c.height);
            GXSetTexCopyDst(static_cast<u16>(outWidth), static_cast<u16>(outHeight), c.format, c.halve);
            GXSetCopyClear({1, 2, 3, 4}, 0x123456);
            GXCopyTex(texels.data(), GX_TRUE);

            if (workers == 0)
            {
                madeHere.push_back(texels);
            }
            // Trivially true in the first pass; with workers it compares against the stored
            // result.
            EXPECT_TRUE(texels == madeHere[k]);
            if (!c.halve)
            {
                std::vector<u32> colors(outWidth * outHeight);
                for (u32 i = 0; i < colors.size(); ++i)
                {
                    // Texels run row by row over the output: with width 61, i = 62 is row 1,
                    // column 1 of the rectangle.
                    GXColor const p = efb[(c.top + i / outWidth) * kEfbWidth + c.left + i % outWidth];
                    colors[i] = gxPackColor(p.r, p.g, p.b, p.a);
                }
                std::vector<u8> expected(texels.size());
                gxEncodeTexels(c.format, colors.data(), nullptr, outWidth, outHeight, expected.data());
                EXPECT_TRUE(texels == expected);
            }
            u32 const right = c.left + c.width - 1;
            // Taken from the source height, not the output's: the halved depth case ends at row
            // 470, while its 35 output rows account only for rows 400 to 469.
            u32 const bottom = c.top + c.height - 1;
            for (auto [x, y] : {std::pair<u32, u32>{c.left, c.top}, {right, bottom}, {c.left, bottom}})
            {
                EXPECT_EQ(GXStandInReadPixel(x, y).b, 3) << x << ", " << y;
                EXPECT_EQ(GXStandInReadDepth(x, y), 0x123456u) << x << ", " << y;
            }
            if (bottom + 1 < kEfbHeight)
            {
                EXPECT_EQ(GXStandInReadPixel(right, bottom + 1).b, efb[(bottom + 1) * kEfbWidth + right].b);
            }
            if (right + 1 < kEfbWidth)
            {
                EXPECT_EQ(GXStandInReadPixel(right + 1, c.top).b, efb[c.top * kEfbWidth + right + 1].b);
            }
        }
    }
    GXStandInSetDrawingThreads(0);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
