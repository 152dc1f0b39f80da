// Kit images into the console's tiled layouts, byte for byte.
#include "flashkit/GImage.h"
#include "ui/ZKGFxTextureUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(ZKGFxTextureUtilsTest, FormatsMapToSurfaceFormatsAndPixelSizes)
{
    struct Case
    {
        int format;
        eRALSurfaceFormat surface;
        int bytes;
    };
    for (Case const c : {Case{GImage::Image_RGBA_8888, kRALSurfaceFormat_RGBA8, 4},
                         Case{GImage::Image_A_8, kRALSurfaceFormat_A8, 1},
                         Case{GImage::Image_TextureFile, kRALSurfaceFormat_None, 0}, Case{77, kRALSurfaceFormat_None, 0}})
    {
        int bytes = -1;
        EXPECT_EQ(ZKGFxTextureUtils::convertGFxFormatToRALSurfaceFormat(c.format, &bytes), c.surface) << c.format;
        EXPECT_EQ(bytes, c.bytes) << c.format;
    }
}

TEST(ZKGFxTextureUtilsTest, ColourTilesHoldAlphaRedThenGreenBluePairs)
{
    // 8 x 4 texels: two 4 x 4 tiles. Texel (x, y) has red x, green y, blue 100 + x, alpha 200 + y.
    std::vector<unsigned char> image(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            unsigned char* const p = &image[static_cast<std::size_t>((y * 8 + x) * 4)];
            p[0] = static_cast<unsigned char>(x), p[1] = static_cast<unsigned char>(y);
            p[2] = static_cast<unsigned char>(100 + x), p[3] = static_cast<unsigned char>(200 + y);
        }
    }
    std::vector<unsigned char> tiles(128, 0xEE);
    ASSERT_TRUE(ZKGFxTextureUtils::LoadTextureTile(tiles.data(), image.data(), 8, 4, 4, 32));
    // Second tile, texel (5, 2): index 2 * 4 + 1 = 9.
    EXPECT_EQ(tiles[64 + 18], 202);
    EXPECT_EQ(tiles[64 + 19], 5);
    EXPECT_EQ(tiles[64 + 32 + 18], 2);
    EXPECT_EQ(tiles[64 + 32 + 19], 105);
    EXPECT_EQ(tiles[0], 200);
    EXPECT_EQ(tiles[1], 0);
}

TEST(ZKGFxTextureUtilsTest, OneByteTilesAre8By4AndTexelsOutsideTheImageStayUntouched)
{
    // 10 x 5 texels: tiles of 8 x 4, two across, two down; the image fills part of the last row.
    std::vector<unsigned char> image(10 * 5);
    for (std::size_t i = 0; i < image.size(); ++i)
    {
        image[i] = static_cast<unsigned char>(i);
    }
    std::vector<unsigned char> tiles(4 * 32, 0xEE);
    ASSERT_TRUE(ZKGFxTextureUtils::LoadTextureTile(tiles.data(), image.data(), 10, 5, 1, 10));
    EXPECT_EQ(tiles[0 * 8 + 7], 7);       // (7, 0)
    EXPECT_EQ(tiles[32 + 1 * 8 + 1], 19); // (9, 1) in the second tile
    EXPECT_EQ(tiles[64 + 3], 43);         // (3, 4) in the third tile
    EXPECT_EQ(tiles[64 + 8], 0xEE) << "row 5 lies outside the image";
    EXPECT_EQ(tiles[32 + 2], 0xEE) << "column 10 lies outside the image";
    EXPECT_FALSE(ZKGFxTextureUtils::LoadTextureTile(tiles.data(), image.data(), 10, 5, 3, 30));
}
} // namespace
