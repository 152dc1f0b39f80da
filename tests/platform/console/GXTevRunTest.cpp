// The general TEV stages shade a span's pixels in runs, stage by stage: what one stage reads must
// be what the stages before it (or the registers) left for that very pixel.
#include "GXDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace gxtest;

constexpr GXColor kTevGrey{64, 64, 64, 255};

class GXTevRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpScreen();
        clear(kTevGrey);
    }
};

void expectPixel(u32 x, u32 y, GXColor expected, char const* what)
{
    GXColor const c = GXStandInReadPixel(x, y);
    EXPECT_EQ(c.r, expected.r) << what;
    EXPECT_EQ(c.g, expected.g) << what;
    EXPECT_EQ(c.b, expected.b) << what;
}

// Stage inputs whose values an earlier step of the same pixel changes: each case draws a flat quad
// whose colour the stages work out exactly.
TEST_F(GXTevRunTest, StagesReadWhatThePixelsOwnEarlierStepsLeft)
{
    std::vector<u32> const colors(16, gxPackColor(10, 20, 30, 40));
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGBA8, 4, 4));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, 4, 4, texels.data());
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_ALPHA, GX_CH_BLUE, GX_CH_GREEN, GX_CH_RED);
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_1_8);
    GXSetTevColor(GX_TEVPREV, {1, 2, 3, 200});
    GXSetTevColor(GX_TEVREG0, {16, 32, 0, 0});
    auto plain = [](GXTevStageID stage, GXTevRegID colorOut, GXTevRegID alphaOut)
    {
        GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, colorOut);
        GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, alphaOut);
    };
    struct Case
    {
        char const* what;
        void (*setUp)();
        GXColor expected;
    };
    Case const cases[] = {
        {"the colour reads the alpha the stage replaces",
         []
         {
             GXSetNumTevStages(1);
             GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
             GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_APREV);
             GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
         },
         {200, 200, 200, 255}},
        {"an alpha compare reads the colour inputs the stage replaces",
         []
         {
             // Stage 0 clears register 0's colour while its alpha compares register 0's green-red
             // with zero; stage 1 shows that alpha.
             GXSetNumTevStages(2);
             GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
             GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
             GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_C0, GX_CC_ZERO, GX_CC_ONE, GX_CC_ZERO);
             GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVREG0);
             GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST, GX_CA_ZERO);
             GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_1);
             GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_COMP_GR16_GT, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE,
                             GX_TEVPREV);
             GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_APREV);
             GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
         },
         {255, 255, 255, 255}},
        {"texel and rasterised colour through their swap tables",
         []
         {
             // (A, B, G) of the texel plus the vertex colour's green.
             GXSetNumTevStages(1);
             GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
             GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP2, GX_TEV_SWAP1);
             GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_RASC, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
             GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
         },
         {100, 90, 80, 255}},
    };
    int x = 0;
    for (Case const& c : cases)
    {
        plain(GX_TEVSTAGE0, GX_TEVPREV, GX_TEVPREV);
        plain(GX_TEVSTAGE1, GX_TEVPREV, GX_TEVPREV);
        GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
        GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_1_8);
        c.setUp();
        quad(static_cast<f32>(x), 0, static_cast<f32>(x + 10), 10, 1, {50, 60, 70, 255});
        expectPixel(static_cast<u32>(x + 5), 5, c.expected, c.what);
        x += 10;
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// A two-stage draw wider than a run over a comb of nearer columns: every column the depth test lets
// through shows its own colour of the gradient, as it does with nothing in front.
TEST_F(GXTevRunTest, PixelsHiddenInsideARunKeepTheOthersInPlace)
{
    auto halfTheColour = []
    {
        GXSetNumTevStages(2);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
        GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_CPREV, GX_CC_ZERO, GX_CC_HALF, GX_CC_ZERO);
    };
    auto gradient = [&]
    {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        vertex({0, 0, 5, {0, 0, 255, 255}, 0, 0});
        vertex({128, 0, 5, {255, 128, 0, 255}, 0, 0});
        vertex({128, 8, 5, {255, 128, 0, 255}, 0, 0});
        vertex({0, 8, 5, {0, 0, 255, 255}, 0, 0});
        GXEnd();
    };
    halfTheColour();
    gradient();
    GoldenPicture const open = grab(0, 4, 128, 1);
    clear(kTevGrey);
    GXSetNumTevStages(1); // the colour passed as it is
    for (int column = 0; column < 128; column += 3)
    {
        quad(static_cast<f32>(column), 0, static_cast<f32>(column + 1), 8, 1, {9, 9, 9, 255});
    }
    halfTheColour();
    gradient();
    GoldenPicture const combed = grab(0, 4, 128, 1);
    for (u32 x = 0; x < 128; ++x)
    {
        bool const hidden = x % 3 == 0;
        for (int ch = 0; ch < 3; ++ch)
        {
            EXPECT_EQ(combed.rgb[x * 3 + ch], hidden ? 9 : open.rgb[x * 3 + ch]) << x;
        }
    }
}

// Runs that nothing drops or blends skip the blending step: each pixel format's colour, alpha
// and dither come out as through it (an alpha compare that passes every pixel without saying so
// sends the same draw through the blending step).
TEST_F(GXTevRunTest, StoredRunsMatchTheBlendingStep)
{
    GXSetNumTevStages(2);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
    GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    GXSetAlphaUpdate(GX_TRUE);
    for (GXPixelFmt const format : {GX_PF_RGB8_Z24, GX_PF_RGBA6_Z24, GX_PF_RGB565_Z16})
    {
        GXSetPixelFmt(format, GX_ZC_LINEAR);
        GXSetDither(GX_TRUE);
        auto draw = [&](GXCompare compare)
        {
            clear(kTevGrey);
            GXSetAlphaCompare(compare, 0, GX_AOP_AND, GX_ALWAYS, 0);
            triangle({3.3f, 7.1f, 2, {250, 10, 90, 30}, 0, 0}, {120.7f, 20.2f, 5, {20, 240, 130, 220}, 0, 0},
                     {40.5f, 125.9f, 8, {120, 60, 250, 140}, 0, 0});
            std::vector<GXColor> pixels;
            for (u32 y = 0; y < kScreen; ++y)
            {
                for (u32 x = 0; x < kScreen; ++x)
                {
                    pixels.push_back(GXStandInReadPixel(x, y));
                }
            }
            return pixels;
        };
        std::vector<GXColor> const stored = draw(GX_ALWAYS);
        std::vector<GXColor> const blended = draw(GX_GEQUAL);
        int differing = 0;
        for (std::size_t i = 0; i < stored.size(); ++i)
        {
            differing += stored[i].r != blended[i].r || stored[i].g != blended[i].g ||
                                 stored[i].b != blended[i].b || stored[i].a != blended[i].a
                             ? 1
                             : 0;
        }
        EXPECT_EQ(differing, 0) << "format " << format;
    }
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
// The depth test before the stages, four pixels at a time: over columns nearer, level with and
// farther than a quad, each compare function keeps the pixels it passes, in order, and writes
// their depth only when asked; the quad's odd width leaves a part group at each run's end.
TEST_F(GXTevRunTest, DepthTestedRunsKeepThePixelsTheirFunctionPasses)
{
    struct Case
    {
        GXCompare func;
        bool less;
        bool equal;
        bool greater;
        bool update;
    };
    Case const cases[] = {
        {GX_NEVER, false, false, false, true},  {GX_LESS, true, false, false, true},
        {GX_EQUAL, false, true, false, false},  {GX_LEQUAL, true, true, false, true},
        {GX_GREATER, false, false, true, true}, {GX_NEQUAL, true, false, true, false},
        {GX_GEQUAL, false, true, true, true},   {GX_ALWAYS, true, true, true, false},
    };
    constexpr GXColor kBlack{0, 0, 0, 255};
    constexpr GXColor kDrawn{200, 100, 50, 255};
    constexpr u32 kLeft = 1;
    constexpr u32 kRight = 126;
    for (Case const& c : cases)
    {
        clear(kTevGrey);
        GXSetNumTevStages(1);
        GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
        for (int column = 0; column < 128; ++column)
        {
            f32 const z = column % 3 == 0 ? 2.0f : column % 3 == 1 ? 5.0f : 8.0f;
            quad(static_cast<f32>(column), 0, static_cast<f32>(column + 1), 4, z, kBlack);
        }
        u32 before[128];
        for (u32 x = 0; x < 128; ++x)
        {
            before[x] = GXStandInReadDepth(x, 2);
        }
        u32 const level = before[1];
        GXSetNumTevStages(2);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
        GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
        GXSetZMode(GX_TRUE, c.func, c.update ? GX_TRUE : GX_FALSE);
        quad(static_cast<f32>(kLeft), 0, static_cast<f32>(kRight), 4, 5.0f, kDrawn);
        for (u32 x = 0; x < 128; ++x)
        {
            bool const inside = x >= kLeft && x < kRight;
            bool const passes = inside && (before[x] > level    ? c.less
                                           : before[x] == level ? c.equal
                                                                : c.greater);
            GXColor const expected = passes ? kDrawn : kBlack;
            expectPixel(x, 2, expected, "colour");
            EXPECT_EQ(GXStandInReadDepth(x, 2), passes && c.update ? level : before[x])
                << "function " << c.func << " at " << x;
        }
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
