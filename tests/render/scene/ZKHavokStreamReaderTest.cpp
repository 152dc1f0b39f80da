/*
 * Runs the reader over files held in memory and checks what it returns, and what isOk says, after
 * marks, rewinds, skips and reads. The contents are a counting pattern, so the first byte read
 * after a move shows where the reader stands. One test walks the edge of the mark limit, the other
 * runs into the end of the file.
 */
#include "render/scene/ZKHavokStreamReader.h"
#include "render/scene/SceneFileTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<std::uint8_t> countingBytes(std::size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    // The value wraps at 256; the tests compare bytes at offsets 10 and 50, before the first wrap.
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}
} // namespace

TEST(ZKHavokStreamReaderTest, MarkHoldsUpToItsLimitOf8191Bytes)
{
    auto file = fileOf(countingBytes(20000));
    ZKHavokStreamReader reader(*file);
    std::vector<std::uint8_t> buffer(8192);
    ASSERT_EQ(reader.read(buffer.data(), 10), 10);

    EXPECT_EQ(reader.setMark(8192), HK_FAILURE);
    // The refused mark leaves nothing to rewind to.
    EXPECT_EQ(reader.rewindToMark(), HK_FAILURE);
    EXPECT_FALSE(reader.isOk());

    // Exactly the limit read past the mark still rewinds, to the byte after the first ten.
    ASSERT_EQ(reader.setMark(8191), HK_SUCCESS);
    ASSERT_EQ(reader.read(buffer.data(), 8191), 8191);
    ASSERT_EQ(reader.rewindToMark(), HK_SUCCESS);
    EXPECT_TRUE(reader.isOk());
    ASSERT_EQ(reader.read(buffer.data(), 1), 1);
    EXPECT_EQ(buffer[0], 10);

    // One byte more and the mark is gone.
    ASSERT_EQ(reader.setMark(8191), HK_SUCCESS);
    ASSERT_EQ(reader.read(buffer.data(), 8191), 8191);
    // Skipped bytes count against the limit too: 8191 + 1 = 8192. This ends at offset 8203 of
    // 20000, so the end of the file plays no part.
    ASSERT_EQ(reader.skip(1), 1);
    EXPECT_EQ(reader.rewindToMark(), HK_FAILURE);
    EXPECT_FALSE(reader.isOk());
}

TEST(ZKHavokStreamReaderTest, ShortReadsAndSkipsAreNotOk)
{
    auto file = fileOf(countingBytes(100));
    ZKHavokStreamReader reader(*file);
    std::uint8_t buffer[64] = {};
    EXPECT_TRUE(reader.markSupported());
    EXPECT_FALSE(reader.seekTellSupported());
    EXPECT_EQ(reader.seek(0, hkStreamReader::STREAM_SET), HK_FAILURE);
    EXPECT_EQ(reader.tell(), -1);

    ASSERT_EQ(reader.skip(50), 50);
    ASSERT_EQ(reader.read(buffer, 4), 4);
    EXPECT_EQ(buffer[0], 50);
    EXPECT_TRUE(reader.isOk());
    // 46 bytes are left.
    EXPECT_EQ(reader.read(buffer, 64), 46);
    EXPECT_FALSE(reader.isOk());
}
