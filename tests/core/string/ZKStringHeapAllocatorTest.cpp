/*
 * Checks how the string allocator picks a pool, when it turns to the memory manager, and that
 * freed blocks go back where they came from. The fixture has its own allocator, so pool counts
 * start full in each of its tests, while the shared memory manager is watched through snapshots.
 * The last test builds a ZKString instead and looks at the recorded main thread.
 */
#include "core/string/ZKStringHeapAllocator.h"
#include "core/memory/ZKMemory.h"
#include "core/platform/TALThreadIdWii.h"
#include "core/string/ZKString.h"

#include "StringMemorySnapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// A private allocator, so that its pools can be drained without touching the shared one.
class ZKStringHeapAllocatorTest : public ::testing::Test
{
protected:
    std::array<unsigned int, ZKStringHeapAllocator::kNumPools> freeCounts() const
    {
        std::array<unsigned int, ZKStringHeapAllocator::kNumPools> counts{};
        for (int pool = 0; pool < ZKStringHeapAllocator::kNumPools; ++pool)
        {
            counts[pool] = mAllocator.getFreeCount(pool);
        }
        return counts;
    }
    // Takes count by value, so the rounded count that the allocator writes back is lost. Tests
    // that need it call mAllocator directly.
    void* alloc(unsigned long count, unsigned long unitSize = 1) { return mAllocator.alloc(count, unitSize); }

    ZKStringHeapAllocator mAllocator;
};

TEST_F(ZKStringHeapAllocatorTest, PoolsHaveTheirBlockSizesAndCounts)
{
    unsigned int const sizes[] = {8, 12, 16, 32, 64, 128};
    std::array<unsigned int, ZKStringHeapAllocator::kNumPools> const counts = {3200, 1800, 4300,
                                                                               7500, 3300, 4750};
    for (int pool = 0; pool < ZKStringHeapAllocator::kNumPools; ++pool)
    {
        EXPECT_EQ(mAllocator.getBlockSize(pool), sizes[pool]);
    }
    EXPECT_EQ(freeCounts(), counts);
}

TEST_F(ZKStringHeapAllocatorTest, ARequestTakesTheSmallestPoolWithAFreeBlock)
{
    unsigned long count = 9;
    void* nine = mAllocator.alloc(count, 1);
    EXPECT_EQ(count, 12u);
    EXPECT_EQ(mAllocator.getFreeCount(1), 1799u);

    std::vector<void*> drained{nine};
    while (mAllocator.getFreeCount(1) != 0)
    {
        drained.push_back(alloc(12));
    }
    unsigned int const free16 = mAllocator.getFreeCount(2);
    drained.push_back(alloc(9));
    EXPECT_EQ(mAllocator.getFreeCount(2), free16 - 1) << "the 12-byte pool is empty, so a 16-byte block";

    // 5 units of 2 bytes need 10 bytes. The 12-byte pool is empty by now, so a 16-byte block is
    // used, and count comes back in units: 16 / 2 = 8.
    count = 5;
    void* wide = mAllocator.alloc(count, 2);
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(mAllocator.getFreeCount(2), free16 - 2) << "8 units of 2 bytes";

    // drained holds all 1800 blocks of 12 bytes and one of 16. With wide returned as well, both
    // pools must be full again.
    for (void* p : drained)
    {
        mAllocator.dealloc(p);
    }
    mAllocator.resetAllMyMemory(wide);
    EXPECT_EQ(mAllocator.getFreeCount(1), 1800u);
    EXPECT_EQ(mAllocator.getFreeCount(2), 4300u);
}

TEST_F(ZKStringHeapAllocatorTest, LargerRequestsGoToTheMemoryManager)
{
    auto const pools = freeCounts();
    StringMemorySnapshot const before = StringMemorySnapshot::take();
    // One byte more than the largest pool block of 128, so the pool counts stay put and the heaps
    // shrink.
    void* large = alloc(129);
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(zkOwnsMemory(large));
    EXPECT_EQ(freeCounts(), pools);
    EXPECT_LT(StringMemorySnapshot::take().heapFree, before.heapFree);
    mAllocator.dealloc(large);
    EXPECT_EQ(StringMemorySnapshot::take().heapFree, before.heapFree);

    mAllocator.dealloc(nullptr);
    // The byte count, twice the largest unsigned long, cannot be represented, and the request must
    // fail with null.
    unsigned long overflowing = ~0ul;
    EXPECT_EQ(mAllocator.alloc(overflowing, 2), nullptr);
}

// Static initialisers build strings before main runs; the first of them names the main thread.
TEST(ZKStringHeapAllocatorMainThreadTest, TheFirstAllocationRecordsTheMainThread)
{
    ZKString const text("recorded");
    ASSERT_NE(TALThreadId::spMainThreadId, nullptr);
    EXPECT_TRUE(*TALThreadId::spMainThreadId == TALThreadIdWii());
}
} // namespace
