// Filtered texture reads: the vector reads of the single stage and of the general stages give the
// very texels the per-pixel read gives.
#include "GXDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace gxtest;

constexpr GXColor kReadGrey{64, 64, 64, 255};

// A magnified texture of a size that is no power of two, read across its edges in perspective
// behind a comb of nearer columns: min filter near with mag filter linear reads every pixel on
// its own (no texel is minified), the same texture linear both ways reads the pixels the depth
// test lets through four at a time, through the single stage and through the general stages (an
// alpha compare that passes every pixel without saying so).
TEST(GXTextureReadTest, VectorReadsGiveThePerPixelTexels)
{
    constexpr u32 kWidth = 12;
    constexpr u32 kHeight = 10;
    std::vector<u32> colors(kWidth * kHeight);
    for (u32 i = 0; i < colors.size(); ++i)
    {
        u32 const x = i % kWidth;
        u32 const y = i / kWidth;
        colors[i] = gxPackColor(x * 21, 250 - y * 25, (x + y) % 3 * 100, 255);
    }
    std::vector<u8> texels(gxTexelBytes(GX_TF_RGBA8, kWidth, kHeight));
    gxEncodeTexels(GX_TF_RGBA8, colors.data(), nullptr, kWidth, kHeight, texels.data());
    for (GXTexWrapMode const wrap : {GX_CLAMP, GX_REPEAT, GX_MIRROR})
    {
        auto draw = [&](GXTexFilter minFilter, GXCompare compare)
        {
            setUpScreen();
            clear(kReadGrey);
            for (int column = 0; column < 128; column += 5)
            {
                quad(static_cast<f32>(column), 0, static_cast<f32>(column + 2), 128, 0.5f, {9, 9, 9, 255});
            }
            GXTexObj texture;
            GXInitTexObj(&texture, texels.data(), kWidth, kHeight, GX_TF_RGBA8, wrap, wrap, GX_FALSE);
            GXInitTexObjLOD(&texture, minFilter, GX_LINEAR, 0.0f, 0.0f, 0.0f, GX_FALSE, GX_FALSE, GX_ANISO_1);
            useTexture(texture, GX_REPLACE);
            GXSetAlphaCompare(compare, 0, GX_AOP_AND, GX_ALWAYS, 0);
            Mtx44 projection;
            C_MTXFrustum(projection, 1, -1, -1, 1, 1, 100);
            GXSetProjection(projection, GX_PERSPECTIVE);
            triangle({-1.2f, -1.1f, -1.5f, kReadGrey, -1.3f, -0.6f},
                     {1.3f, -0.9f, -2.5f, kReadGrey, 2.4f, -0.2f},
                     {0.1f, 1.4f, -2.0f, kReadGrey, 0.7f, 1.7f});
            return grabScreen();
        };
        GoldenPicture const perPixel = draw(GX_NEAR, GX_ALWAYS);
        EXPECT_EQ(draw(GX_LINEAR, GX_ALWAYS).rgb, perPixel.rgb) << "single stage, wrap " << wrap;
        EXPECT_EQ(draw(GX_LINEAR, GX_GEQUAL).rgb, perPixel.rgb) << "general stages, wrap " << wrap;
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
