/*
 * Checks the console font and the locked cache through their public calls. The font test lets
 * OSInitFont fill a caller's buffer, decodes the sheet inside it, and then reads texels at the
 * cell positions that OSGetFontTexture reports, walking a string through the pointer each call
 * returns. The cache test copies a buffer with LCLoadBlocks and compares it at once, without
 * waiting for a queue.
 */
#include "console/GXEnum.h"
#include "console/GXTexels.h"
#include "console/OS.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(OSFontTest, CharactersComeFromCellsOfTheSheet)
{
    std::vector<u8> buffer(kOSFontBufferSize);
    OSFontHeader* font = reinterpret_cast<OSFontHeader*>(buffer.data());
    ASSERT_TRUE(OSInitFont(font));
    EXPECT_EQ(font->sheetFormat, GX_TF_I4);
    std::vector<u32> sheet(font->sheetWidth * font->sheetHeight);
    gxDecodeTexels(font->sheetFormat, buffer.data() + font->sheetOffset, font->sheetWidth, font->sheetHeight,
                   sheet.data());

    char const text[] = "Hi~";
    void* image = nullptr;
    s32 x = 0;
    s32 y = 0;
    s32 width = 0;
    char const* rest = OSGetFontTexture(text, &image, &x, &y, &width);
    EXPECT_EQ(rest, text + 1);
    EXPECT_EQ(image, buffer.data() + font->sheetOffset);
    EXPECT_EQ(width, font->advance);
    // The capital H has its left stroke in the cell's first column.
    EXPECT_EQ(sheet[y * font->sheetWidth + x] & 0xFF, 255u);
    // Row 3 crosses the bar of the H and row 1 the gap between its strokes, so the pair shows that
    // y picks the right row within the cell.
    EXPECT_EQ(sheet[(y + 3) * font->sheetWidth + x + 2] & 0xFF, 255u);
    EXPECT_EQ(sheet[(y + 1) * font->sheetWidth + x + 2] & 0xFF, 0u);

    // Lower case shares the capitals; unknown characters show as '?'.
    s32 lowerX = 0;
    s32 lowerY = 0;
    rest = OSGetFontTexture(rest, &image, &lowerX, &lowerY, &width);
    s32 const iX = lowerX;
    rest = OSGetFontTexture(rest, &image, &lowerX, &lowerY, &width);
    s32 questionX = 0;
    s32 questionY = 0;
    OSGetFontTexture("?", &image, &questionX, &questionY, &width);
    EXPECT_EQ(lowerX, questionX);
    EXPECT_EQ(lowerY, questionY);
    EXPECT_NE(iX, questionX);
    EXPECT_EQ(*rest, 0);
    // At the terminator the same pointer comes back, so a loop over a string can stop on it.
    EXPECT_EQ(OSGetFontTexture(rest, &image, &x, &y, &width), rest);
}

TEST(OSCacheTest, LockedCacheTransfersCompleteAtOnce)
{
    std::vector<u8> source(128 * 32);
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        source[i] = static_cast<u8>(i);
    }
    std::vector<u8> destination(source.size());
    LCLoadBlocks(destination.data(), source.data(), 0); // 0 stands for 128 blocks
    EXPECT_EQ(destination, source);
    EXPECT_EQ(LCQueueLength(), 0u);
    // Neither call may disturb the bytes just loaded.
    DCFlushRange(destination.data(), 32);
    DCInvalidateRange(destination.data(), 32);
    EXPECT_EQ(destination, source);
}
} // namespace
