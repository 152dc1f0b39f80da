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
                         Case{GImage::Image_RGB_888, kRALSurfaceFormat_RGBA8, 3},
                         Case{GImage::Image_A_8, kRALSurfaceFormat_A8, 1},
                         Case{GImage::Image_DXT1, kRALSurfaceFormat_DXT1, 1},
                         Case{GImage::Image_DXT3, kRALSurfaceFormat_DXT3, 1},
                         Case{GImage::Image_DXT5, kRALSurfaceFormat_DXT5, 1}, Case{0, kRALSurfaceFormat_None, 0},
                         Case{77, kRALSurfaceFormat_None, 0}})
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
TEST(ZKGFxTextureUtilsTest, MipLevelsAverageBlocksWhenBothSidesHalveElsePairs)
{
    // 4 x 2 of one byte: 2 x 2 blocks averaged (sum >> 2) into 2 x 1.
    std::vector<unsigned char> square = {10, 20, 30, 41, 50, 60, 70, 80};
    int width = 4;
    int height = 2;
    ZKGFxTextureUtils::MakeNextMiplevel(&width, &height, square.data(), 1);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(square[0], (10 + 20 + 50 + 60) >> 2);
    EXPECT_EQ(square[1], (30 + 41 + 70 + 80) >> 2);
    // 2 x 1 of three bytes: the height stays 1, so consecutive texels pair (sum >> 1).
    std::vector<unsigned char> row = {10, 100, 255, 21, 0, 255};
    ZKGFxTextureUtils::MakeNextMiplevel(&width, &height, row.data(), 3);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ((std::vector<unsigned char>(row.begin(), row.begin() + 3)), (std::vector<unsigned char>{15, 50, 255}));
}

TEST(ZKGFxTextureUtilsTest, DxtBlocksGoInTilesOfTwoByTwoWithSwappedColoursAndReversedIndices)
{
    // 16 x 8 texels: 4 x 2 blocks, two tiles of 2 x 2 blocks across. Block b has colours 0xb0b1 and
    // 0xb2b3 and index rows b, 0x1B (fields 3, 2, 1, 0 from the low bits), 0, 0xFF.
    std::vector<unsigned char> blocks(8 * 8);
    for (unsigned char b = 0; b < 8; ++b)
    {
        unsigned char* const p = &blocks[b * 8u];
        p[0] = static_cast<unsigned char>(b * 16), p[1] = static_cast<unsigned char>(b * 16 + 1);
        p[2] = static_cast<unsigned char>(b * 16 + 2), p[3] = static_cast<unsigned char>(b * 16 + 3);
        p[4] = b, p[5] = 0x1B, p[6] = 0, p[7] = 0xFF;
    }
    std::vector<unsigned char> tiled(64, 0xEE);
    ZKGFxTextureUtils::LoadTextureDxt(tiled.data(), blocks.data(), 16, 8);
    // The second tile's lower-left block is block 6 (row 1, column 2).
    unsigned char const* const lowerLeft = &tiled[32 + 2 * 8];
    EXPECT_EQ((std::vector<unsigned char>(lowerLeft, lowerLeft + 8)),
              (std::vector<unsigned char>{0x61, 0x60, 0x63, 0x62, 0x90, 0xE4, 0x00, 0xFF}));
    EXPECT_EQ(tiled[8], 0x11) << "the first tile's upper-right block is block 1";
}
} // namespace
