/*
 * Checks a fixed-size file held in memory: transfers are cut at its end, seeks are clamped to its
 * bounds, and closing drops the buffer. Reads, writes and seeks share one position, so the order
 * of calls decides each result.
 */
#include "core/file/ZKUFileFromMem.h"
#include "core/file/ZKUSynchronousFileFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace
{
TEST(ZKUFileFromMemTest, TransfersPastTheEndMoveWhatFitsAndStopAtTheEnd)
{
    ZKUSynchronousFileFactory factory;
    IZKUFileFromMem* file = factory.createZKUFileFromMem(100, kAllocBucketLoading, 32);
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(file->getBuffer()) % 32, 0u);
    EXPECT_EQ(file->size(), 100u);

    std::vector<unsigned char> bytes(150);
    std::iota(bytes.begin(), bytes.end(), 0);
    EXPECT_EQ(file->write(bytes.data(), 150), 100u);
    EXPECT_EQ(file->tell(), 100u);
    // The position is already 100 of 100, so not even one byte fits.
    EXPECT_EQ(file->write(bytes.data(), 1), 0u);

    EXPECT_TRUE(file->seek(0, IZKUSynchronousFile::kSeekStart));
    // The filler 0xEE is 238, above the source values 0 to 149, so a byte written past the first
    // 100 would show.
    std::vector<unsigned char> back(150, 0xEE);
    EXPECT_EQ(file->read(back.data(), 150), 100u);
    EXPECT_EQ(file->tell(), 100u);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 100, bytes.begin()));
    EXPECT_EQ(back[100], 0xEE);
    factory.destroyZKUFileFromMem(file);
}

TEST(ZKUFileFromMemTest, SeeksAreHeldWithinTheFile)
{
    ZKUFileFromMem file(100, kAllocBucketLoading, 32);
    struct Case
    {
        int offset;
        IZKUSynchronousFile::eSeekType type;
        unsigned int position;
    };
    // The cases share one file and must run in this order, as kSeekCurrent starts from the
    // previous result: 40 + 10 gives 50, and 90 - 500 is held at 0. A clamped seek still returns
    // true.
    for (Case const& c :
         {Case{40, IZKUSynchronousFile::kSeekStart, 40}, Case{10, IZKUSynchronousFile::kSeekCurrent, 50},
          Case{-10, IZKUSynchronousFile::kSeekEnd, 90}, Case{-500, IZKUSynchronousFile::kSeekCurrent, 0},
          Case{500, IZKUSynchronousFile::kSeekStart, 100}, Case{5, IZKUSynchronousFile::kSeekEnd, 100}})
    {
        EXPECT_TRUE(file.seek(c.offset, c.type));
        EXPECT_EQ(file.tell(), c.position) << c.offset << " " << c.type;
    }
}

TEST(ZKUFileFromMemTest, ClosingEmptiesTheFile)
{
    ZKUFileFromMem file(16, kAllocBucketLoading, 0);
    file.close();
    unsigned char byte = 0;
    EXPECT_FALSE(file.isValid());
    EXPECT_EQ(file.size(), 0u);
    EXPECT_EQ(file.read(&byte, 1), 0u);
    EXPECT_EQ(file.getBuffer(), nullptr);
}
} // namespace
