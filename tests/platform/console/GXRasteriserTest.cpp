#include "GXDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
using namespace gxtest;

constexpr GXColor kRed{255, 0, 0, 255};
constexpr GXColor kGreen{0, 255, 0, 255};
constexpr GXColor kBlue{0, 0, 255, 255};
constexpr GXColor kGrey{64, 64, 64, 255};

// A 16 x 16 picture: red and green ramps across, blue in stripes, alpha falling down the rows.
std::vector<u32> rampPicture()
{
    std::vector<u32> colors(16 * 16);
    for (u32 y = 0; y < 16; ++y)
    {
        for (u32 x = 0; x < 16; ++x)
        {
            colors[y * 16 + x] =
                gxPackColor(x * 17, 255 - y * 17, (x / 4 + y / 4) % 2 == 0 ? 224 : 32, 255 - y * 12);
        }
    }
    return colors;
}

class GXRasteriserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpScreen();
        clear(kGrey);
    }
};

TEST_F(GXRasteriserTest, OverlappingTrianglesAreDepthTested)
{
    // The red triangle is nearer on the left, the green one on the right: they cut through each other.
    triangle({10, 10, 1, kRed, 0, 0}, {118, 40, 9, kRed, 0, 0}, {10, 118, 1, kRed, 0, 0});
    triangle({118, 10, 1, kGreen, 0, 0}, {118, 118, 1, kGreen, 0, 0}, {10, 70, 9, kGreen, 0, 0});
    EXPECT_TRUE(matchesGolden("gx_depth_tested_triangles", grabScreen()));
    EXPECT_EQ(GXStandInReadPixel(20, 60).r, 255);
    EXPECT_EQ(GXStandInReadPixel(110, 60).g, 255);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(GXRasteriserTest, CheckerQuadIsPerspectiveCorrect)
{
    std::vector<u32> checker(8 * 8);
    for (u32 i = 0; i < checker.size(); ++i)
    {
        checker[i] =
            ((i % 8) + (i / 8)) % 2 == 0 ? gxPackColor(240, 240, 240, 255) : gxPackColor(20, 20, 120, 255);
    }
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGB565, 8, 8));
    gxEncodeTexels(GX_TF_RGB565, checker.data(), nullptr, 8, 8, texels.data());
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 8, 8, GX_TF_RGB565, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXInitTexObjLOD(&texture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
    useTexture(texture, GX_REPLACE);

    Mtx44 projection;
    C_MTXFrustum(projection, 1, -1, -1, 1, 1, 100);
    GXSetProjection(projection, GX_PERSPECTIVE);
    // A floor from just before the camera into the distance.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    vertex({-2, -1, -1.5f, kRed, 0, 0});
    vertex({2, -1, -1.5f, kRed, 2, 0});
    vertex({2, -1, -20, kRed, 2, 8});
    vertex({-2, -1, -20, kRed, 0, 8});
    GXEnd();
    EXPECT_TRUE(matchesGolden("gx_perspective_checker", grabScreen(), 4, 40));
}

TEST_F(GXRasteriserTest, EveryTexelFormatOfAPaletteFileDraws)
{
    GXTexFmt const formats[] = {GX_TF_I4,     GX_TF_I8,     GX_TF_IA4,   GX_TF_IA8,
                                GX_TF_RGB565, GX_TF_RGB5A3, GX_TF_RGBA8, GX_TF_CMPR};
    std::vector<u32> const picture = rampPicture();
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    for (u32 i = 0; i < 8; ++i)
    {
        std::vector<u8> const file = makeTpl(formats[i], 16, 16, picture);
        TPLPalette palette;
        ASSERT_TRUE(TPLBind(&palette, file.data(), static_cast<u32>(file.size())));
        TPLDescriptor* descriptor = TPLGet(&palette, 0);
        ASSERT_NE(descriptor, nullptr);
        TPLHeader const& header = *descriptor->textureHeader;
        EXPECT_EQ(header.format, formats[i]);
        GXTexObj texture;
        GXInitTexObj(&texture, header.data, header.width, header.height, static_cast<GXTexFmt>(header.format),
                     GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXInitTexObjLOD(&texture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
        useTexture(texture, GX_REPLACE);
        f32 const x = static_cast<f32>((i % 4) * 32);
        f32 const y = static_cast<f32>((i / 4) * 32);
        quad(x, y, x + 32, y + 32, 1, kRed);
    }
    EXPECT_TRUE(matchesGolden("gx_texel_formats", grab(0, 0, 128, 64)));
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(GXRasteriserTest, TevStagesCombineTextureRasterisedAndConstantColours)
{
    std::vector<u8> const file = makeTpl(GX_TF_RGBA8, 16, 16, rampPicture());
    TPLPalette palette;
    TPLBind(&palette, file.data(), static_cast<u32>(file.size()));
    TPLHeader const& header = *TPLGet(&palette, 0)->textureHeader;
    GXTexObj texture;
    GXInitTexObj(&texture, header.data, 16, 16, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXColor const tint{255, 128, 64, 200};

    useTexture(texture, GX_MODULATE);
    quad(0, 0, 25, 64, 1, tint);
    useTexture(texture, GX_DECAL);
    quad(25, 0, 50, 64, 1, tint);

    // Constant colour 1 times the texture.
    GXSetTevKColor(GX_KCOLOR1, {0, 200, 255, 255});
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K1);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_KONST, GX_CC_ZERO);
    quad(50, 0, 75, 64, 1, tint);

    // Swap table 1 spreads the texture's red over the colour.
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP1);
    quad(75, 0, 100, 64, 1, tint);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);

    // Green-red compared as 16 bits against a register: the constant where the texture is greater.
    GXSetTevColor(GX_TEVREG0, {128, 128, 0, 255});
    GXSetTevKColor(GX_KCOLOR0, {255, 255, 0, 255});
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_TEXC, GX_CC_C0, GX_CC_KONST, GX_CC_ZERO);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_COMP_GR16_GT, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    quad(100, 0, 128, 64, 1, tint);

    EXPECT_TRUE(matchesGolden("gx_tev_stages", grab(0, 0, 128, 64)));
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(GXRasteriserTest, DirectionalLightWithAmbientShadesASphere)
{
    Mtx44 projection;
    C_MTXFrustum(projection, 1, -1, -1, 1, 2, 20);
    GXSetProjection(projection, GX_PERSPECTIVE);
    Mtx place;
    PSMTXTrans(place, 0, 0, -5);
    GXLoadPosMtxImm(place, GX_PNMTX0);
    GXLightObj light;
    GXInitLightColor(&light, {255, 240, 200, 255});
    GXInitLightPos(&light, -1.0e18f, 1.0e18f, 1.0e18f); // far up-left, towards the viewer
    GXLoadLightObjImm(&light, GX_LIGHT2);
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT2, GX_DF_CLAMP, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, {40, 40, 60, 255});
    GXSetChanMatColor(GX_COLOR0A0, {200, 120, 60, 255});
    GXSetCullMode(GX_CULL_BACK);
    GXDrawSphere(16, 24);
    GoldenPicture const picture = grabScreen();
    EXPECT_TRUE(matchesGolden("gx_lit_sphere", picture, 4, 60));
    // Lit up-left, darker down-right, background outside.
    EXPECT_GT(GXStandInReadPixel(56, 56).r, GXStandInReadPixel(76, 76).r + 50);
    EXPECT_EQ(GXStandInReadPixel(120, 120).r, kGrey.r);
}

// Without lights a lit channel is its material times its ambient colour, each channel taken
// from the register or the vertex as its own sources say: red, green and blue by the colour
// channel's, alpha by the alpha channel's, whether or not the alpha channel shares the sum.
TEST_F(GXRasteriserTest, LitChannelsTakeEachColourFromItsOwnSource)
{
    constexpr GXColor kVertex{100, 220, 80, 60};
    constexpr GXColor kAmbient{128, 64, 255, 192};
    constexpr GXColor kMaterial{200, 100, 50, 160};
    GXSetChanAmbColor(GX_COLOR0A0, kAmbient);
    GXSetChanMatColor(GX_COLOR0A0, kMaterial);
    auto source = [](int bit) { return bit != 0 ? GX_SRC_VTX : GX_SRC_REG; };
    auto product = [](u8 mat, u8 amb) { return static_cast<int>(std::lround(mat * (amb / 255.0))); };
    for (int sources = 0; sources < 16; ++sources)
    {
        GXColor const colorMat = sources & 1 ? kVertex : kMaterial;
        GXColor const colorAmb = sources & 2 ? kVertex : kAmbient;
        u8 const alphaMat = (sources & 4 ? kVertex : kMaterial).a;
        u8 const alphaAmb = (sources & 8 ? kVertex : kAmbient).a;
        GXSetChanCtrl(GX_COLOR0, GX_TRUE, source(sources & 2), source(sources & 1), 0, GX_DF_NONE,
                      GX_AF_NONE);
        // An alpha channel whose function differs from the colour's is summed on its own.
        GXSetChanCtrl(GX_ALPHA0, GX_TRUE, source(sources & 8), source(sources & 4), 0,
                      sources % 3 == 0 ? GX_DF_CLAMP : GX_DF_NONE, GX_AF_NONE);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
        quad(0, 0, 8, 8, 1, kVertex);
        GXColor const color = GXStandInReadPixel(4, 4);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASA);
        quad(0, 0, 8, 8, 1, kVertex);
        u8 const alpha = GXStandInReadPixel(4, 4).r;
        EXPECT_NEAR(color.r, product(colorMat.r, colorAmb.r), 1) << "sources " << sources;
        EXPECT_NEAR(color.g, product(colorMat.g, colorAmb.g), 1) << "sources " << sources;
        EXPECT_NEAR(color.b, product(colorMat.b, colorAmb.b), 1) << "sources " << sources;
        EXPECT_NEAR(alpha, product(alphaMat, alphaAmb), 1) << "sources " << sources;
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(GXRasteriserTest, AlphaCompareAndBlending)
{
    GXColor const halfRed{255, 0, 0, 128};
    // Alpha compare keeps fragments of alpha at least 100: the ramp's top part.
    GXSetAlphaCompare(GX_GEQUAL, 100, GX_AOP_AND, GX_ALWAYS, 0);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    vertex({0, 0, 1, {0, 0, 255, 255}, 0, 0});
    vertex({40, 0, 1, {0, 0, 255, 255}, 0, 0});
    vertex({40, 64, 1, {0, 0, 255, 0}, 0, 0});
    vertex({0, 64, 1, {0, 0, 255, 0}, 0, 0});
    GXEnd();
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    EXPECT_EQ(GXStandInReadPixel(20, 10).b, 255);
    EXPECT_EQ(GXStandInReadPixel(20, 60).b, 64);

    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    quad(44, 0, 84, 64, 1, halfRed);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    quad(88, 0, 128, 64, 1, {100, 150, 0, 255});
    EXPECT_EQ(GXStandInReadPixel(60, 30).r, (255 * 128 + 64 * 127 + 127) / 255);
    EXPECT_EQ(GXStandInReadPixel(100, 30).g, 64 + 150);
    EXPECT_TRUE(matchesGolden("gx_alpha_and_blending", grab(0, 0, 128, 64)));
}

TEST_F(GXRasteriserTest, TheSameDrawTwiceGivesTheSamePixels)
{
    auto draw = []
    {
        clear(kGrey);
        triangle({3.3f, 7.1f, 2, kRed, 0, 0}, {120.7f, 20.2f, 5, kGreen, 0, 0},
                 {40.5f, 125.9f, 8, kBlue, 0, 0});
        return grabScreen();
    };
    GoldenPicture const first = draw();
    GoldenPicture const second = draw();
    EXPECT_EQ(first.rgb, second.rgb);
}

// Triangles that share edges cover each pixel once: drawn adding 10 to black, every pixel of a
// mesh reads 10, never 20 (drawn twice) and never 0 (a gap). A fan around a point off the pixel
// grid, and a grid of quads whose edges and diagonals run through pixel centres, where the top-left
// rule alone decides; every other triangle is given turned the other way round.
TEST_F(GXRasteriserTest, TrianglesSharingEdgesCoverEachPixelOnce)
{
    constexpr GXColor kTen{10, 10, 10, 255};
    auto triangleEitherWay = [&](Corner const& a, Corner const& b, Corner const& c, bool turned)
    { turned ? triangle(a, c, b) : triangle(a, b, c); };
    struct Mesh
    {
        char const* name;
        void (*draw)(decltype(triangleEitherWay) const&, GXColor);
        // Whether a pixel must be covered (1), must not be (0), or lies on the rim (-1, either).
        int (*inside)(int x, int y);
    };
    static auto const fan = [](auto const& draw, GXColor color, f32 radius)
    {
        constexpr int kSpokes = 13;
        Corner const centre{64.3f, 63.7f, 1, color, 0, 0};
        for (int i = 0; i < kSpokes; ++i)
        {
            auto rim = [&](int k)
            {
                f32 const angle = 6.2831853f * static_cast<f32>(k % kSpokes) / kSpokes + 0.1f;
                return Corner{
                    64.3f + radius * std::cos(angle), 63.7f + radius * std::sin(angle), 1, color, 0, 0};
            };
            draw(centre, rim(i), rim(i + 1), i % 2 == 1);
        }
    };
    Mesh const meshes[] = {
        {"fan", [](auto const& draw, GXColor color) { fan(draw, color, 40.0f); },
         [](int x, int y)
         {
             f32 const r = std::hypot(x + 0.5f - 64.3f, y + 0.5f - 63.7f);
             return r < 38.0f ? 1 : r > 40.5f ? 0 : -1;
         }},
        // Spokes reaching far off the screen (inside the guard band): its edges' values and their
        // quotients on every row are large and, left of the screen, negative.
        {"wide fan", [](auto const& draw, GXColor color) { fan(draw, color, 180.0f); },
         [](int, int) { return 1; }},
        {"grid",
         [](auto const& draw, GXColor color)
         {
             for (int row = 0; row < 12; ++row)
             {
                 for (int col = 0; col < 12; ++col)
                 {
                     f32 const x0 = 16.5f + 8.0f * col;
                     f32 const y0 = 16.5f + 8.0f * row;
                     Corner const a{x0, y0, 1, color, 0, 0};
                     Corner const b{x0 + 8, y0, 1, color, 0, 0};
                     Corner const c{x0 + 8, y0 + 8, 1, color, 0, 0};
                     Corner const d{x0, y0 + 8, 1, color, 0, 0};
                     draw(a, b, c, (row + col) % 2 == 0);
                     draw(a, c, d, (row + col) % 2 == 1);
                 }
             }
         },
         // Left and top edges through pixel centres belong to the mesh, right and bottom ones do not.
         [](int x, int y) { return x >= 16 && x < 112 && y >= 16 && y < 112 ? 1 : 0; }},
    };
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    for (Mesh const& mesh : meshes)
    {
        clear({0, 0, 0, 255});
        mesh.draw(triangleEitherWay, kTen);
        int wrong = 0;
        for (int y = 0; y < static_cast<int>(kScreen); ++y)
        {
            for (int x = 0; x < static_cast<int>(kScreen); ++x)
            {
                u8 const value = GXStandInReadPixel(x, y).g;
                int const expected = mesh.inside(x, y);
                bool const right = expected < 0 ? value == 0 || value == 10 : value == expected * 10;
                wrong += right ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << mesh.name;
    }
}

// A stage that only modulates or replaces is shaded by loops of its own, stepping a triangle in
// integers; an alpha compare that cannot fail sends the same draw through the general stages.
TEST_F(GXRasteriserTest, SimpleStagesShadeAsTheGeneralStagesDo)
{
    std::vector<u32> const colors = rampPicture();
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGBA8, 16, 16));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, 16, 16, texels.data());
    struct Case
    {
        GXTexWrapMode wrap;
        GXTevMode mode;
        GXColor apex; // the colour of the third corner: flat or graded
        GXTexFilter filter;
    };
    for (Case const c :
         {Case{GX_REPEAT, GX_MODULATE, kGreen, GX_LINEAR}, Case{GX_MIRROR, GX_MODULATE, kRed, GX_LINEAR},
          Case{GX_CLAMP, GX_REPLACE, kGreen, GX_LINEAR},
          Case{GX_REPEAT, GX_MODULATE, {200, 180, 90, 255}, GX_LINEAR},
          Case{GX_REPEAT, GX_MODULATE, {200, 180, 90, 255}, GX_NEAR},
          Case{GX_MIRROR, GX_PASSCLR, {200, 180, 90, 255}, GX_LINEAR}})
    {
        GXTexObj texture;
        GXInitTexObj(&texture, texels.data(), 16, 16, GX_TF_RGBA8, c.wrap, c.wrap, GX_FALSE);
        GXInitTexObjLOD(&texture, c.filter, c.filter, 0.0f, 0.0f, 0.0f, GX_FALSE, GX_FALSE, GX_ANISO_1);
        useTexture(texture, c.mode);
        auto draw = [&](GXCompare compare)
        {
            clear(kGrey);
            GXSetAlphaCompare(compare, 0, GX_AOP_AND, GX_ALWAYS, 0);
            triangle({3.3f, 7.1f, 2, kRed, -0.7f, -0.2f}, {120.7f, 20.2f, 5, kRed, 2.6f, 0.4f},
                     {40.5f, 125.9f, 8, c.apex, 0.9f, 3.1f});
            return grabScreen();
        };
        GoldenPicture const simple = draw(GX_ALWAYS);
        GoldenPicture const general = draw(GX_GEQUAL);
        // Filtered, the two differ by rounding; the nearest texel can flip where a pixel's
        // centre falls on a texel's edge.
        int worst = 0;
        std::size_t flipped = 0;
        for (std::size_t i = 0; i < simple.rgb.size(); ++i)
        {
            int const difference = std::abs(simple.rgb[i] - general.rgb[i]);
            worst = std::max(worst, difference);
            flipped += difference > 1 ? 1 : 0;
        }
        if (c.filter == GX_NEAR)
        {
            EXPECT_LE(flipped, simple.rgb.size() / 1000) << c.wrap << " " << c.mode;
        }
        else
        {
            EXPECT_LE(worst, 1) << c.wrap << " " << c.mode;
        }
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// In the 16-bit format with dither the simple stages draw per pixel and quantise as the general
// stages do: colour and depth come out the same, flat and in perspective, for a texture modulated,
// replaced, and passed with the colour as an input that weighs nothing.
TEST_F(GXRasteriserTest, SimpleStagesDrawTheSixteenBitFormatAsTheGeneralStagesDo)
{
    std::vector<u32> const colors = rampPicture();
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGBA8, 16, 16));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, 16, 16, texels.data());
    GXTexObj texture;
    GXInitTexObj(&texture, texels.data(), 16, 16, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    GXSetDither(GX_TRUE);
    struct Case
    {
        GXTevMode mode;
        bool colorBetweenZeros;
        bool perspective;
    };
    for (Case const c : {Case{GX_MODULATE, false, false}, Case{GX_REPLACE, false, false},
                         Case{GX_REPLACE, true, false}, Case{GX_MODULATE, false, true}})
    {
        useTexture(texture, c.mode);
        if (c.colorBetweenZeros)
        {
            GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC, GX_CC_TEXC);
        }
        Mtx44 projection;
        c.perspective ? C_MTXFrustum(projection, 1, -1, -1, 1, 1, 100)
                      : C_MTXOrtho(projection, 0, kScreen, 0, kScreen, 0, -10);
        GXSetProjection(projection, c.perspective ? GX_PERSPECTIVE : GX_ORTHOGRAPHIC);
        auto draw = [&](GXCompare compare)
        {
            clear(kGrey);
            GXSetAlphaCompare(compare, 0, GX_AOP_AND, GX_ALWAYS, 0);
            if (c.perspective)
            {
                triangle({-2, -1, -1.5f, kRed, 0, 0}, {2, -1, -1.5f, {200, 180, 90, 255}, 2, 0},
                         {0, -1, -20, kGreen, 1, 8});
            }
            else
            {
                triangle({3.3f, 7.1f, 2, kRed, -0.7f, -0.2f}, {120.7f, 20.2f, 5, kRed, 2.6f, 0.4f},
                         {40.5f, 125.9f, 8, {200, 180, 90, 255}, 0.9f, 3.1f});
            }
            std::vector<u32> depths;
            for (u32 y = 0; y < kScreen; ++y)
            {
                for (u32 x = 0; x < kScreen; ++x)
                {
                    depths.push_back(GXStandInReadDepth(x, y));
                }
            }
            return std::pair(grabScreen().rgb, depths);
        };
        auto const simple = draw(GX_ALWAYS);
        auto const general = draw(GX_GEQUAL);
        EXPECT_EQ(simple.first, general.first) << c.mode << " " << c.perspective;
        EXPECT_EQ(simple.second, general.second) << c.mode << " " << c.perspective;
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(GXRasteriserTest, ClearWaitsForACopyThatClears)
{
    quad(0, 0, 128, 128, 1, kRed);
    GXSetCopyClear(kBlue, 0xFFFFFF);
    EXPECT_EQ(GXStandInReadPixel(5, 5).r, 255); // latched, not yet applied
    static u8 scratch[128 * 128];
    GXSetTexCopySrc(0, 0, 128, 128);
    GXSetTexCopyDst(128, 128, GX_TF_I8, GX_FALSE);
    GXCopyTex(scratch, GX_FALSE);
    EXPECT_EQ(GXStandInReadPixel(5, 5).r, 255);
    GXCopyTex(scratch, GX_TRUE);
    EXPECT_EQ(GXStandInReadPixel(5, 5).b, 255);
    EXPECT_EQ(GXStandInReadPixel(5, 5).r, 0);
    EXPECT_EQ(GXStandInReadDepth(5, 5), 0xFFFFFFu);
}

// A texture drawn again shows what its memory holds then: after the CPU rewrote it and invalidated
// the texture cache, after a copy into it, and when the memory is initialised anew as another format.
TEST_F(GXRasteriserTest, RedrawnTexturesShowWhatTheirMemoryHoldsNow)
{
    alignas(32) static u8 texels[8 * 8 * 4];
    auto fill = [](GXTexFmt format, GXColor c)
    {
        gxEncodeTexels(format, std::vector<u32>(64, gxPackColor(c.r, c.g, c.b, c.a)).data(), nullptr, 8, 8,
                       texels);
    };
    GXTexObj texture;
    auto drawn = [&](GXTexFmt format)
    {
        GXInitTexObj(&texture, texels, 8, 8, format, GX_CLAMP, GX_CLAMP, GX_FALSE);
        useTexture(texture, GX_REPLACE);
        quad(0, 0, 32, 32, 1, kRed);
        return GXStandInReadPixel(16, 16);
    };
    fill(GX_TF_RGBA8, kGreen);
    EXPECT_EQ(drawn(GX_TF_RGBA8).g, 255);
    fill(GX_TF_RGBA8, kBlue);
    GXInvalidateTexAll();
    EXPECT_EQ(drawn(GX_TF_RGBA8).b, 255);
    clear(kRed);
    GXSetTexCopySrc(64, 64, 8, 8);
    GXSetTexCopyDst(8, 8, GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(texels, GX_FALSE);
    clear(kGrey);
    EXPECT_EQ(drawn(GX_TF_RGBA8).r, 255);
    fill(GX_TF_I8, {200, 200, 200, 255});
    EXPECT_EQ(drawn(GX_TF_I8).g, 200);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// A picture copied to a texture and drawn back at the same size reproduces itself.
TEST_F(GXRasteriserTest, TextureCopiesReadBackAsThePicture)
{
    struct Case
    {
        GXTexFmt format;
        int tolerance;
    };
    Case const cases[] = {{GX_TF_RGBA8, 0}, {GX_TF_RGB5A3, 8}, {GX_TF_I8, 1},   {GX_TF_IA8, 1},
                          {GX_TF_CMPR, 40}, {GX_TF_Z16, 1},    {GX_TF_Z24X8, 1}};
    for (Case const& c : cases)
    {
        setUpScreen();
        clear(kGrey);
        // Grey levels keep every format comparable: intensity formats hold them exactly.
        triangle({0, 0, 0.5f, {250, 250, 250, 255}, 0, 0}, {64, 0, 5, {120, 120, 120, 255}, 0, 0},
                 {0, 64, 9, {10, 10, 10, 255}, 0, 0});
        bool const depth = c.format == GX_TF_Z16 || c.format == GX_TF_Z24X8;
        std::vector<u8> texels(gxTexelBytes(c.format, 64, 64));
        GXSetTexCopySrc(0, 0, 64, 64);
        GXSetTexCopyDst(64, 64, c.format, GX_FALSE);
        GXCopyTex(texels.data(), GX_FALSE);
        GoldenPicture expected = grab(0, 0, 64, 64);
        if (depth)
        {
            for (u32 i = 0; i < 64 * 64; ++i)
            {
                u8 const z = static_cast<u8>(GXStandInReadDepth(i % 64, i / 64) >> 16);
                expected.rgb[3 * i] = expected.rgb[3 * i + 1] = expected.rgb[3 * i + 2] = z;
            }
        }
        GXTexObj texture;
        GXInitTexObj(&texture, texels.data(), 64, 64, c.format, GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXInitTexObjLOD(&texture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
        useTexture(texture, GX_REPLACE);
        quad(64, 64, 128, 128, 1, kRed);
        GoldenPicture const actual = grab(64, 64, 64, 64);
        int worst = 0;
        for (std::size_t i = 0; i < actual.rgb.size(); ++i)
        {
            worst = std::max(worst, std::abs(actual.rgb[i] - expected.rgb[i]));
        }
        EXPECT_LE(worst, c.tolerance) << c.format;
        EXPECT_EQ(GXStandInErrorCount(), 0u) << c.format;
    }
}

TEST_F(GXRasteriserTest, AlphaCopiesTakeTheFrameBuffersAlpha)
{
    GXSetPixelFmt(GX_PF_RGBA6_Z24, GX_ZC_LINEAR);
    quad(0, 0, 8, 4, 1, {10, 20, 30, 77});
    alignas(32) u8 texels[32];
    GXSetTexCopySrc(0, 0, 8, 4);
    GXSetTexCopyDst(8, 4, GX_CTF_A8, GX_FALSE);
    GXCopyTex(texels, GX_FALSE);
    EXPECT_EQ(texels[0], 77);
    EXPECT_EQ(texels[31], 77);
}

// The 16-bit format keeps 5, 6 and 5 bits of colour; dithering spreads the rounding over 4 x 4
// pixels so that their average stays the colour drawn.
TEST_F(GXRasteriserTest, SixteenBitPixelsAreQuantisedAndDithered)
{
    GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    GXSetDither(GX_FALSE);
    quad(0, 0, 4, 4, 1, {100, 100, 100, 255});
    EXPECT_EQ(GXStandInReadPixel(1, 1).r, 99);
    EXPECT_EQ(GXStandInReadPixel(1, 1).g, 101);
    GXSetDither(GX_TRUE);
    quad(8, 0, 12, 4, 1, {100, 100, 100, 255});
    int sum = 0;
    bool varies = false;
    for (u32 i = 0; i < 16; ++i)
    {
        sum += GXStandInReadPixel(8 + i % 4, i / 4).r;
        varies = varies || GXStandInReadPixel(8 + i % 4, i / 4).r != GXStandInReadPixel(8, 0).r;
    }
    EXPECT_TRUE(varies);
    EXPECT_NEAR(sum / 16.0, 100.0, 3.0);
}

// The format with alpha keeps 6 bits of every channel, alpha included; dithering spreads the
// rounding so that 4 x 4 pixels average the colour drawn.
TEST_F(GXRasteriserTest, SixBitPixelsKeepAlphaAndAreDithered)
{
    GXSetPixelFmt(GX_PF_RGBA6_Z24, GX_ZC_LINEAR);
    GXSetAlphaUpdate(GX_TRUE);
    GXSetDither(GX_FALSE);
    struct Case
    {
        u8 drawn;
        u8 kept;
    };
    for (Case const c : {Case{100, 101}, Case{0, 0}, Case{255, 255}, Case{130, 130}, Case{3, 4}})
    {
        quad(0, 0, 4, 4, 1, {c.drawn, c.drawn, c.drawn, c.drawn});
        GXColor const pixel = GXStandInReadPixel(1, 1);
        EXPECT_EQ(pixel.r, c.kept) << int{c.drawn};
        EXPECT_EQ(pixel.g, c.kept) << int{c.drawn};
        EXPECT_EQ(pixel.a, c.kept) << int{c.drawn};
    }
    GXSetDither(GX_TRUE);
    quad(8, 0, 12, 4, 1, {98, 98, 98, 98});
    int sum[2] = {0, 0};
    bool varies = false;
    for (u32 i = 0; i < 16; ++i)
    {
        GXColor const pixel = GXStandInReadPixel(8 + i % 4, i / 4);
        sum[0] += pixel.r;
        sum[1] += pixel.a;
        varies = varies || pixel.r != GXStandInReadPixel(8, 0).r;
    }
    EXPECT_TRUE(varies);
    EXPECT_NEAR(sum[0] / 16.0, 98.0, 2.0);
    EXPECT_NEAR(sum[1] / 16.0, 98.0, 2.0);
}

// A 16 x 16 texture whose five levels are each one colour, so the colour drawn tells the level.
class GXMipmapTest : public GXRasteriserTest
{
protected:
    static constexpr u32 kLevelColors[5] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu, 0xFF00FFFFu};

    void SetUp() override
    {
        GXRasteriserTest::SetUp();
        u32 size = 16;
        for (u32 color : kLevelColors)
        {
            std::vector<u32> const colors(size * size, color);
            std::size_t const at = mTexels.size();
            mTexels.resize(at + gxTexelBytes(GX_TF_RGBA8, size, size));
            gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, size, size, mTexels.data() + at);
            size /= 2;
        }
        GXInitTexObj(&mTexture, mTexels.data(), 16, 16, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_TRUE);
    }

    // An 8 x 8 quad over `repeats` of the texture: 2 x repeats texels a pixel.
    GXColor draw(f32 repeats)
    {
        useTexture(mTexture, GX_REPLACE);
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        vertex({0, 0, 1, kRed, 0, 0});
        vertex({8, 0, 1, kRed, repeats, 0});
        vertex({8, 8, 1, kRed, repeats, repeats});
        vertex({0, 8, 1, kRed, 0, repeats});
        GXEnd();
        return GXStandInReadPixel(4, 4);
    }

    std::vector<u8> mTexels;
    GXTexObj mTexture{};
};

TEST_F(GXMipmapTest, TheTexelFootprintPicksTheLevel)
{
    struct Case
    {
        char const* name;
        GXTexFilter minFilter;
        GXTexFilter magFilter;
        f32 minLod;
        f32 maxLod;
        f32 bias;
        f32 repeats;
        GXColor expected;
    };
    Case const cases[] = {
        {"one texel a pixel: level 0", GX_LIN_MIP_LIN, GX_LINEAR, 0, 4, 0, 0.5f, {255, 0, 0, 255}},
        {"magnified, nearest", GX_LIN_MIP_LIN, GX_NEAR, 0, 4, 0, 0.25f, {255, 0, 0, 255}},
        {"two texels a pixel: level 1", GX_LIN_MIP_LIN, GX_LINEAR, 0, 4, 0, 1, {0, 255, 0, 255}},
        {"four texels a pixel: level 2", GX_NEAR_MIP_NEAR, GX_LINEAR, 0, 4, 0, 2, {0, 0, 255, 255}},
        {"level 1.58 between levels", GX_LIN_MIP_LIN, GX_LINEAR, 0, 4, 0, 1.5f, {0, 106, 149, 255}},
        {"level 1.58, nearest level", GX_NEAR_MIP_NEAR, GX_LINEAR, 0, 4, 0, 1.5f, {0, 0, 255, 255}},
        {"bias one level up", GX_LIN_MIP_LIN, GX_LINEAR, 0, 4, 1, 1, {0, 0, 255, 255}},
        {"bias into magnification", GX_LIN_MIP_LIN, GX_LINEAR, 0, 4, -2, 1, {255, 0, 0, 255}},
        {"largest level clamps", GX_LIN_MIP_LIN, GX_LINEAR, 0, 1, 0, 4, {0, 255, 0, 255}},
        {"smallest level clamps", GX_LIN_MIP_LIN, GX_LINEAR, 2, 4, 0, 0.5f, {0, 0, 255, 255}},
        {"no mip filter: level 0", GX_LINEAR, GX_LINEAR, 0, 4, 0, 2, {255, 0, 0, 255}},
        {"sixteen texels a pixel: level 4", GX_LIN_MIP_LIN, GX_LINEAR, 0, 4, 0, 8, {255, 255, 0, 255}},
    };
    for (Case const& c : cases)
    {
        GXInitTexObjLOD(&mTexture, c.minFilter, c.magFilter, c.minLod, c.maxLod, c.bias, GX_FALSE, GX_FALSE,
                        GX_ANISO_1);
        GXColor const drawn = draw(c.repeats);
        EXPECT_NEAR(drawn.r, c.expected.r, 3) << c.name;
        EXPECT_NEAR(drawn.g, c.expected.g, 3) << c.name;
        EXPECT_NEAR(drawn.b, c.expected.b, 3) << c.name;
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// The screen blur's way of drawing: every texel of an IA8 offset texture holds the bytes (1, 1);
// indirect matrices turn them into offsets of two texels, and four TEV stages add a quarter of the
// picture each, three of them moved by their matrix.
TEST_F(GXRasteriserTest, IndirectOffsetsBlurThePicture)
{
    std::vector<u32> picture(64 * 64, gxPackColor(0, 0, 0, 255));
    for (u32 i = 0; i < 64; ++i)
    {
        picture[i * 64 + 32] = gxPackColor(255, 255, 255, 255); // a column
        picture[16 * 64 + i] = gxPackColor(255, 255, 255, 255); // a row
    }
    for (u32 y = 40; y < 56; ++y)
    {
        for (u32 x = 40; x < 56; ++x)
        {
            picture[y * 64 + x] = gxPackColor(255, 0, 0, 255);
        }
    }
    std::vector<u8> source(gxTexelBytes(GX_TF_RGBA8, 64, 64));
    gxEncodeTexels(GX_TF_RGBA8, picture.data(), nullptr, 64, 64, source.data());
    std::vector<u8> const offsets(gxTexelBytes(GX_TF_IA8, 64, 64), 1);
    GXTexObj sourceTexture;
    GXInitTexObj(&sourceTexture, source.data(), 64, 64, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjLOD(&sourceTexture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
    GXTexObj offsetTexture;
    GXInitTexObj(&offsetTexture, offsets.data(), 64, 64, GX_TF_IA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
    GXLoadTexObj(&sourceTexture, GX_TEXMAP0);
    GXLoadTexObj(&offsetTexture, GX_TEXMAP1);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);

    GXSetNumIndStages(1);
    GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD0, GX_TEXMAP1);
    GXSetIndTexCoordScale(GX_INDTEXSTAGE0, GX_ITS_1, GX_ITS_1);
    Mtx23 const downRight = {{0.5f, 0, 0}, {0, 0.5f, 0}}; // times 2^2
    Mtx23 const upLeft = {{-2, 0, 0}, {0, -2, 0}};
    Mtx23 const upRight = {{2, 0, 0}, {0, -2, 0}};
    GXSetIndTexMtx(GX_ITM_0, downRight, 2);
    GXSetIndTexMtx(GX_ITM_1, upLeft, 0);
    GXSetIndTexMtx(GX_ITM_2, upRight, 0);
    GXSetTevIndWarp(GX_TEVSTAGE0, GX_INDTEXSTAGE0, GX_FALSE, GX_FALSE, GX_ITM_0);
    GXSetTevIndWarp(GX_TEVSTAGE1, GX_INDTEXSTAGE0, GX_FALSE, GX_FALSE, GX_ITM_1);
    GXSetTevIndirect(GX_TEVSTAGE2, GX_INDTEXSTAGE0, GX_ITF_8, GX_ITB_NONE, GX_ITM_2, GX_ITW_OFF, GX_ITW_OFF,
                     GX_FALSE, GX_FALSE, GX_ITBA_OFF);
    GXSetTevDirect(GX_TEVSTAGE3);
    GXSetNumTevStages(4);
    for (u32 s = 0; s < 4; ++s)
    {
        GXTevStageID const stage = static_cast<GXTevStageID>(s);
        GXSetTevOrder(stage, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
        GXSetTevKColorSel(stage, GX_TEV_KCSEL_1_4);
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_TEXC, GX_CC_KONST, s == 0 ? GX_CC_ZERO : GX_CC_CPREV);
        GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    }
    quad(0, 0, 64, 64, 1, kRed);

    // Row 8 is clear of the row's blur: the column reaches pixel 30 twice (moved right), 32 once
    // (unmoved) and 34 once (moved left).
    int const quarter = 255 * 63 >> 8;
    EXPECT_NEAR(GXStandInReadPixel(30, 8).g, 2 * quarter, 2);
    EXPECT_EQ(GXStandInReadPixel(31, 8).g, 0);
    EXPECT_NEAR(GXStandInReadPixel(32, 8).g, quarter, 2);
    EXPECT_NEAR(GXStandInReadPixel(34, 8).g, quarter, 2);
    EXPECT_TRUE(matchesGolden("gx_indirect_blur", grab(0, 0, 64, 64)));
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
