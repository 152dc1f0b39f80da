/*
 * Checks that the aligning allocator returns 32-byte aligned blocks, can release them, and refuses
 * a size too large for its padding.
 */
#include "core/memory/SALAlignedMemoryAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(SALAlignedMemoryAllocatorTest, BlocksAre32ByteAlignedWithTheirDistanceBeforeThem)
{
    SALAlignedMemoryAllocator<unsigned int, 32> allocator;
    for (unsigned long size : {0ul, 1ul, 31ul, 100ul})
    {
        auto* const block = static_cast<unsigned char*>(allocator.allocate(size, static_cast<eAllocBucket>(40)));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 32, 0u);
        // The byte before the block stores its distance from the raw one. It is at least 1, so
        // that byte always lies inside the raw block.
        EXPECT_GE(block[-1], 1);
        EXPECT_LE(block[-1], 32);
        // Touches the last requested byte, or the first for size zero.
        block[size == 0 ? 0 : size - 1] = 0xAB;
        allocator.deallocate(block);
    }
    allocator.deallocate(nullptr);
    // The console's sizes are 32-bit: a size whose slack does not fit is refused.
    EXPECT_EQ(allocator.allocate(4294967263ul, static_cast<eAllocBucket>(40)), nullptr);
    EXPECT_EQ(allocator.getArenaIndex(static_cast<eAllocBucket>(40)), -1);
}
} // namespace
