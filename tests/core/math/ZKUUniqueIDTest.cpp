/*
 * Checks an allocator of small integer ids and a growable bit array. One method both hands out and
 * takes back ids: callbackID(true) gives the lowest free id, and callbackID(false, n) frees n for
 * reuse. The bit array test sets bits in a fixed order, so each expected size builds on the one
 * before.
 */
#include "core/math/ZKUUniqueID.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZKUUniqueIDTest, IdsAreAlwaysTheLowestFreeOnes)
{
    ZKUUniqueID ids;
    EXPECT_EQ(ids.callbackID(true), 0u);
    EXPECT_EQ(ids.callbackID(true), 1u);
    EXPECT_EQ(ids.callbackID(true), 2u);
    ids.callbackID(false, 1);
    EXPECT_FALSE(ids.isInUse(1));
    EXPECT_EQ(ids.callbackID(true), 1u);
    EXPECT_EQ(ids.callbackID(true), 3u);
    for (unsigned int n = 4; n < 100; ++n)
    {
        ASSERT_EQ(ids.callbackID(true), n);
    }
    ids.callbackID(false, 40);
    ids.callbackID(false, 7);
    EXPECT_EQ(ids.callbackID(true), 7u);
    EXPECT_EQ(ids.callbackID(true), 40u);
    EXPECT_EQ(ids.callbackID(true), 100u);
}

TEST(ZKUUniqueIDTest, BitArraysGrowInPowersOfTwoAndCopyTheirBits)
{
    ZKUBitArray bits;
    EXPECT_FALSE(bits.isBitSet(5));
    // Clearing a bit past the end must not grow the array.
    bits.clearBit(500);
    EXPECT_EQ(bits.getNumBits(), 0u);
    // Bit 8 needs a ninth place, so 8 grows to 16; bit 23 skips straight to 32. Setting bit 3 last
    // leaves the size at 256.
    struct
    {
        unsigned int bit;
        unsigned int bitsAfter;
    } const cases[] = {{0, 8}, {8, 16}, {23, 32}, {40, 64}, {129, 256}, {3, 256}};
    for (auto const& c : cases)
    {
        ASSERT_TRUE(bits.setBit(c.bit));
        EXPECT_EQ(bits.getNumBits(), c.bitsAfter) << c.bit;
    }
    ZKUBitArray copy;
    copy = bits;
    for (unsigned int n = 0; n < 256; ++n)
    {
        EXPECT_EQ(copy.isBitSet(n), n == 0 || n == 3 || n == 8 || n == 23 || n == 40 || n == 129) << n;
    }
    EXPECT_TRUE(copy.hasBitsInRange(100, 130));
    // The upper limit may lie beyond the 256 bits held.
    EXPECT_FALSE(copy.hasBitsInRange(130, 1000));
    EXPECT_FALSE(copy.hasBitsInRange(9, 9));
    copy.clearAll();
    EXPECT_FALSE(copy.hasBitsInRange(0, 256));
    EXPECT_TRUE(bits.isBitSet(129));
}
} // namespace
