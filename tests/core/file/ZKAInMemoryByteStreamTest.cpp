/*
 * Checks how a stream over a caller's memory block moves its position and limits its transfers. A
 * seek stores the position even when it falls outside the block and returns whether it is inside;
 * reads and writes then move only the bytes that fit.
 */
#include "core/file/ZKAInMemoryByteStream.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
TEST(ZKAInMemoryByteStreamTest, SeeksSetThePositionAndTellWhetherItIsInside)
{
    std::array<unsigned char, 100> block{};
    ZKAInMemoryByteStream stream(block.data(), 100);
    struct Case
    {
        int offset;
        IZKUSynchronousFile::eSeekType type;
        unsigned int position;
        bool inside;
    };
    // The rows share one stream and depend on their order. An offset from the end counts
    // backwards: 100 - 10 = 90, then 90 + 5 = 95. The last row goes back from 100 to 0.
    for (Case const& c : {Case{10, IZKUSynchronousFile::kSeekEnd, 90, true},
                          Case{5, IZKUSynchronousFile::kSeekCurrent, 95, true},
                          Case{100, IZKUSynchronousFile::kSeekStart, 100, false},
                          Case{0, IZKUSynchronousFile::kSeekEnd, 100, false},
                          Case{-100, IZKUSynchronousFile::kSeekCurrent, 0, true}})
    {
        EXPECT_EQ(stream.seek(c.offset, c.type), c.inside) << c.offset << " " << c.type;
        EXPECT_EQ(stream.tell(), c.position);
    }
}

// Save data drives these counts: a damaged block must not reach past the caller's memory.
TEST(ZKAInMemoryByteStreamTest, TransfersStopAtTheEndOfTheBlockAndReportTheCountMoved)
{
    std::array<unsigned char, 12> memory{};
    memory.fill(0xAA);
    // The block is memory[1] to memory[10]; the bytes on both sides keep 0xAA unless a transfer
    // overruns.
    ZKAInMemoryByteStream stream(memory.data() + 1, 10);
    std::array<unsigned char, 16> bytes{};
    bytes.fill(0x11);

    EXPECT_TRUE(stream.seek(6, IZKUSynchronousFile::kSeekStart));
    // From position 6 of 10 only 4 of the 16 bytes fit.
    EXPECT_EQ(stream.write(bytes.data(), 16), 4u);
    EXPECT_EQ(stream.tell(), 10u);
    EXPECT_EQ(memory[11], 0xAA);
    EXPECT_EQ(memory[10], 0x11);

    std::array<unsigned char, 16> back{};
    EXPECT_EQ(stream.read(back.data(), 1), 0u);
    stream.seek(8, IZKUSynchronousFile::kSeekStart);
    EXPECT_EQ(stream.read(back.data(), 16), 2u);

    // A position outside the block, before or after it, moves nothing.
    stream.seek(-3, IZKUSynchronousFile::kSeekStart);
    EXPECT_EQ(stream.write(bytes.data(), 4), 0u);
    // Counting backwards from the end, -5 lands at 15, past the block.
    stream.seek(-5, IZKUSynchronousFile::kSeekEnd);
    EXPECT_EQ(stream.read(back.data(), 4), 0u);
    EXPECT_EQ(memory[0], 0xAA);
    EXPECT_TRUE(stream.isValid());
    EXPECT_EQ(stream.getBuffer(), memory.data() + 1);
}
} // namespace
