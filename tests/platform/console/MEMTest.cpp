/*
 * Checks the heaps from the caller's side: an expanded heap that serves requests from either end
 * and merges what is freed, a unit heap of equal blocks, an allocator record bound to a heap, and
 * the written report of capacity and peak use. The fixture builds a new expanded heap in a host
 * buffer for each test and notes its free size, which later totals are compared with to show that
 * nothing was lost. The report numbers heaps in the order they were created, so those tests write
 * it from a child process.
 */
#include "console/MEM.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class ExpHeapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRegion.resize(64 * 1024);
        mHeap = MEMCreateExpHeapEx(mRegion.data(), static_cast<u32>(mRegion.size()), 0);
        ASSERT_NE(mHeap, nullptr);
        // Asked of the heap and not taken from the region's size, because the heap may keep part
        // of the region for itself. The tests treat this as the free size of an empty heap.
        mPool = MEMGetTotalFreeSizeForExpHeap(mHeap);
    }

    // The heap and its blocks lie inside this buffer, so it must not be resized once the heap has
    // been created.
    std::vector<unsigned char> mRegion;
    MEMHeapHandle mHeap = nullptr;
    u32 mPool = 0;
};

TEST_F(ExpHeapTest, HeadAndTailBlocksGrowTowardsEachOtherAndCoalesceBack)
{
    // The sign of the alignment picks the end: positive takes from the low addresses, negative
    // from the high ones.
    void* low = MEMAllocFromExpHeapEx(mHeap, 100, 4);
    void* high = MEMAllocFromExpHeapEx(mHeap, 100, -4);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_LT(low, high);
    // The blocks need only lie within 256 bytes of their ends, which leaves room for headers and
    // padding.
    EXPECT_LT(static_cast<unsigned char*>(low), mRegion.data() + 256);
    EXPECT_GT(static_cast<unsigned char*>(high), mRegion.data() + mRegion.size() - 256);
    EXPECT_LT(MEMGetTotalFreeSizeForExpHeap(mHeap), mPool);

    MEMFreeToExpHeap(mHeap, low);
    MEMFreeToExpHeap(mHeap, high);
    EXPECT_EQ(MEMGetTotalFreeSizeForExpHeap(mHeap), mPool);
    // The total alone would also match if the free memory were in pieces. The largest single
    // request equals it only when everything has merged into one block.
    EXPECT_EQ(MEMGetAllocatableSizeForExpHeapEx(mHeap, 4), mPool);
}

TEST_F(ExpHeapTest, BlocksHonourHostAndRequestedAlignment)
{
    for (int alignment : {4, 8, 16, 32, -4, -32})
    {
        void* p = MEMAllocFromExpHeapEx(mHeap, 24, alignment);
        ASSERT_NE(p, nullptr);
        // Requests of 16 or less are held to the host's strictest basic alignment. Where that is
        // 16, even a request for 4 must give an address divisible by 16.
        std::uintptr_t const want = alignment == 32 || alignment == -32 ? 32 : alignof(std::max_align_t);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % want, 0u) << alignment;
        // The block may be larger than the request, since sizes can be rounded up.
        EXPECT_GE(MEMGetSizeForMBlockExpHeap(p), 24u);
    }
}

TEST_F(ExpHeapTest, FreeingInAnyOrderRestoresOneFreeBlock)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
    {
        // Sizes run from 8 to 515 bytes in steps of 13, so few are round numbers, and every third
        // block comes from the high end.
        blocks.push_back(MEMAllocFromExpHeapEx(mHeap, static_cast<u32>(8 + i * 13), i % 3 == 0 ? -4 : 4));
        ASSERT_NE(blocks.back(), nullptr);
    }
    // Freeing every other block first leaves holes among live blocks. The second pass then has to
    // join freed blocks with free neighbours, which freeing in plain order would test less.
    for (size_t i = 0; i < blocks.size(); i += 2)
        MEMFreeToExpHeap(mHeap, blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2)
        MEMFreeToExpHeap(mHeap, blocks[i]);
    EXPECT_EQ(MEMGetTotalFreeSizeForExpHeap(mHeap), mPool);
    EXPECT_EQ(MEMGetAllocatableSizeForExpHeapEx(mHeap, 4), mPool);
}

TEST_F(ExpHeapTest, ExhaustionFailsAndForeignOrRepeatedFreesChangeNothing)
{
    EXPECT_EQ(MEMAllocFromExpHeapEx(mHeap, mPool + 1, 4), nullptr);
    // The free size already leaves out the header one block needs, so a request for exactly that
    // many bytes succeeds and one byte more fails.
    void* all = MEMAllocFromExpHeapEx(mHeap, mPool, 4);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(MEMGetTotalFreeSizeForExpHeap(mHeap), 0u);
    EXPECT_EQ(MEMAllocFromExpHeapEx(mHeap, 1, 4), nullptr);

    int outside = 0;
    // An address outside the heap must be ignored and not linked into the free list.
    MEMFreeToExpHeap(mHeap, &outside);
    MEMFreeToExpHeap(mHeap, all);
    // If the second free were counted, the total would no longer equal mPool.
    MEMFreeToExpHeap(mHeap, all);
    EXPECT_EQ(MEMGetTotalFreeSizeForExpHeap(mHeap), mPool);
}

TEST_F(ExpHeapTest, RequestsTakeTheLowestOrHighestFreeBlockThatFits)
{
    // Holes of these sizes in address order, kept apart by live blocks; nothing else is free.
    u32 const holeSizes[] = {64, 256, 32, 512, 128};
    std::vector<unsigned char*> holes;
    for (u32 size : holeSizes)
    {
        // Each future hole is followed by a 16-byte block that is never freed, so the holes cannot
        // merge with each other later.
        holes.push_back(static_cast<unsigned char*>(MEMAllocFromExpHeapEx(mHeap, size, 4)));
        ASSERT_NE(MEMAllocFromExpHeapEx(mHeap, 16, 4), nullptr);
    }
    // Takes all that is left after the last spacer. Otherwise the large remainder would satisfy
    // the requests meant for the holes.
    ASSERT_NE(MEMAllocFromExpHeapEx(mHeap, MEMGetAllocatableSizeForExpHeapEx(mHeap, 4), 4), nullptr);
    for (unsigned char* hole : holes)
        MEMFreeToExpHeap(mHeap, hole);

    struct Case
    {
        u32 size;
        int alignment;
        int hole; // -1: nothing fits
    };
    // Address order decides, not the closest fit. From the low end, 100 bytes skip the 64-byte
    // hole and take the 256-byte one, though 128 would fit more tightly. From the high end, 100
    // bytes take the 128-byte hole, while 200 skip it and take 512. No hole holds 600.
    Case const cases[] = {{20, 4, 0},   {100, 4, 1}, {300, 4, 3}, {100, -4, 4},
                          {200, -4, 3}, {40, -4, 4}, {600, 4, -1}};
    for (Case const& c : cases)
    {
        auto* const p = static_cast<unsigned char*>(MEMAllocFromExpHeapEx(mHeap, c.size, c.alignment));
        if (c.hole < 0)
        {
            EXPECT_EQ(p, nullptr) << c.size;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.size;
        // Only the hole is checked and not the exact address, because a request from the high end
        // need not start where the hole does.
        EXPECT_GE(p, holes[c.hole]) << c.size << " " << c.alignment;
        EXPECT_LE(p + c.size, holes[c.hole] + holeSizes[c.hole]) << c.size << " " << c.alignment;
        EXPECT_TRUE(MEMStandInCheckExpHeap(mHeap));
        // Gives the hole back so that each case starts from the same five holes.
        MEMFreeToExpHeap(mHeap, p);
    }
    EXPECT_TRUE(MEMStandInCheckExpHeap(mHeap));
}

TEST_F(ExpHeapTest, RandomUseKeepsTheHeapConsistentAndFreesBackToOneBlock)
{
    // A fixed linear congruential sequence, so that a failure reproduces.
    unsigned state = 12345;
    auto next = [&state](unsigned range)
    {
        state = state * 1103515245u + 12345u;
        // Uses the upper bits, since the low bits of such a sequence repeat after short periods.
        // The unsigned arithmetic wraps by definition.
        return (state >> 16) % range;
    };
    std::vector<void*> live;
    for (int step = 0; step < 4000; ++step)
    {
        // About two steps in three allocate, so the live set tends to grow until requests are
        // refused. A refused request is just not recorded, and the heap must still pass the check.
        if (live.empty() || next(3) != 0)
        {
            int const alignments[] = {4, -4, 32, -32};
            void* p = MEMAllocFromExpHeapEx(mHeap, 1 + next(600), alignments[next(4)]);
            if (p != nullptr)
                live.push_back(p);
        }
        else
        {
            size_t const index = next(static_cast<unsigned>(live.size()));
            MEMFreeToExpHeap(mHeap, live[index]);
            // Fills the gap with the last entry, which is cheap and allowed because the order of
            // live blocks does not matter.
            live[index] = live.back();
            live.pop_back();
        }
        // Checked after every step, so a failure names the step that broke the heap and not a
        // later one.
        ASSERT_TRUE(MEMStandInCheckExpHeap(mHeap)) << "step " << step;
    }
    for (void* p : live)
        MEMFreeToExpHeap(mHeap, p);
    ASSERT_TRUE(MEMStandInCheckExpHeap(mHeap));
    EXPECT_EQ(MEMGetTotalFreeSizeForExpHeap(mHeap), mPool);
    EXPECT_EQ(MEMGetAllocatableSizeForExpHeapEx(mHeap, 4), mPool);
}

TEST(UnitHeapTest, HandsOutFixedBlocksUntilEmpty)
{
    std::vector<unsigned char> region(4096);
    MEMHeapHandle heap = MEMCreateUnitHeapEx(region.data(), 1024, 12, 4, 1);
    ASSERT_NE(heap, nullptr);
    u32 const total = MEMCountFreeBlockForUnitHeap(heap);
    // The heap gets 1024 bytes, which hold at most 85 blocks of 12. Asking for more than 70 leaves
    // room for the heap's own data.
    EXPECT_GT(total, 70u);

    std::vector<unsigned char*> blocks;
    while (void* p = MEMAllocFromUnitHeap(heap))
        blocks.push_back(static_cast<unsigned char*>(p));
    EXPECT_EQ(blocks.size(), total);
    EXPECT_EQ(MEMCountFreeBlockForUnitHeap(heap), 0u);
    // Blocks come out in rising address order with nothing between them.
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i] - blocks[i - 1], 12);

    MEMFreeToUnitHeap(heap, blocks[5]);
    EXPECT_EQ(MEMCountFreeBlockForUnitHeap(heap), 1u);
    // Only one block is free, so it has to be the one handed out again.
    EXPECT_EQ(MEMAllocFromUnitHeap(heap), blocks[5]);
}

TEST(AllocatorRecordTest, AllocatesThroughTheBoundHeap)
{
    std::vector<unsigned char> region(8192);
    MEMHeapHandle heap = MEMCreateExpHeapEx(region.data(), static_cast<u32>(region.size()), 0);
    MEMAllocator allocator;
    MEMInitAllocatorForExpHeap(&allocator, heap, 32);
    u32 const before = MEMGetTotalFreeSizeForExpHeap(heap);
    void* p = MEMAllocFromAllocator(&allocator, 64);
    ASSERT_NE(p, nullptr);
    // The allocation call takes only a size, so the alignment of 32 must come from the record.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
    MEMFreeToAllocator(&allocator, p);
    EXPECT_EQ(MEMGetTotalFreeSizeForExpHeap(heap), before);
}
} // namespace

// Two blocks of 1000 bytes at once, then freed: the peak stays at their size.
u32 peakOfTwoBlocks(MEMHeapHandle heap)
{
    u32 const capacity = MEMGetTotalFreeSizeForExpHeap(heap);
    void* const a = MEMAllocFromExpHeapEx(heap, 1000, 4);
    void* const b = MEMAllocFromExpHeapEx(heap, 1000, 4);
    // Read while both blocks are held, so it includes their headers and any rounding. The heap
    // needs room for both, as a refused block would go unnoticed here.
    u32 const peak = capacity - MEMGetTotalFreeSizeForExpHeap(heap);
    MEMFreeToExpHeap(heap, a);
    MEMFreeToExpHeap(heap, b);
    return peak;
}

// A block's region: its header and its payload (taken from the low end, so with no padding before).
u32 regionOf(void const* block)
{
    // Uses the size the heap really gave and not the size asked for, which can be smaller.
    return kMEMExpHeapBlockHeaderSize + MEMGetSizeForMBlockExpHeap(block);
}

// The counts at the peak stay those of the heap's fullest moment, through frees, smaller uses and
// marks, until the heap is fuller still. While the heap has one free block, its use is exactly the
// regions of its blocks.
TEST_F(ExpHeapTest, GroupsCountTheirBytesNowAndAtTheHeapsPeak)
{
    auto const atPeak = [this](u16 group) { return MEMStandInGetGroupSizeAtPeakForExpHeap(mHeap, group); };
    auto const now = [this](u16 group) { return MEMStandInGetGroupSizeForExpHeap(mHeap, group); };
    auto const inUse = [this] { return mPool - MEMGetTotalFreeSizeForExpHeap(mHeap); };
    void* const a = MEMStandInAllocFromExpHeapInGroup(mHeap, 1000, 4, 3);
    void* const b = MEMStandInAllocFromExpHeapInGroup(mHeap, 2000, 4, 5);
    // Kept now because b is freed before its region is compared for the last time.
    u32 const regionB = regionOf(b);
    EXPECT_EQ(MEMStandInGetGroupForMBlockExpHeap(b), 5);
    EXPECT_EQ(atPeak(3), regionOf(a));
    EXPECT_EQ(atPeak(5), regionB);
    EXPECT_EQ(atPeak(3) + atPeak(5), inUse());

    MEMFreeToExpHeap(mHeap, b);
    void* const c = MEMStandInAllocFromExpHeapInGroup(mHeap, 500, 4, 3);
    // With b gone and only 500 bytes taken since, the heap is less full than before. The peak
    // counts therefore still describe a and b, and the mark must not restart them.
    MEMStandInMarkLowestFreeSizeForExpHeap(mHeap);
    EXPECT_EQ(now(3), regionOf(a) + regionOf(c));
    EXPECT_EQ(now(5), 0u);
    EXPECT_EQ(atPeak(3), regionOf(a));
    EXPECT_EQ(atPeak(5), regionB);

    void* const d = MEMAllocFromExpHeapEx(mHeap, 4000, 4);
    // Adding 4000 bytes to a and c passes the old peak of a and b, so all groups are counted anew
    // at this moment. Group 5 falls to zero, and d, taken without a group, is counted under
    // kMEMStandInNoGroup.
    EXPECT_EQ(atPeak(3), regionOf(a) + regionOf(c));
    EXPECT_EQ(atPeak(5), 0u);
    EXPECT_EQ(atPeak(kMEMStandInNoGroup), regionOf(d));

    // A block from the high end counts the padding its alignment leaves behind it too.
    void* const high = MEMStandInAllocFromExpHeapInGroup(mHeap, 5000, -32, 7);
    EXPECT_EQ(now(3) + now(kMEMStandInNoGroup) + now(7), inUse());
    for (void* block : {a, c, d, high})
        MEMFreeToExpHeap(mHeap, block);
    EXPECT_EQ(now(3) + now(kMEMStandInNoGroup) + now(7), 0u);
    // Valid groups end one below this count, so the request is refused although the heap is empty
    // again.
    EXPECT_EQ(MEMStandInAllocFromExpHeapInGroup(mHeap, 16, 4, kMEMStandInGroupCount), nullptr);
}

// In a fresh process, so that only this test's heaps are in the report.
TEST(MemoryReportTest, ListsEachHeapWithItsCapacityAndPeakUse)
{
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, so heaps of earlier tests do not exist there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<unsigned char> region(4096);
    // Measures in the parent what the child's heap of the same size must print.
    MEMHeapHandle const probe = MEMCreateExpHeapEx(region.data(), 4096, 0);
    u32 const capacity = MEMGetTotalFreeSizeForExpHeap(probe);
    u32 const peak = peakOfTwoBlocks(probe);
    // The child runs the lines above too: the probe is heap 0 there.
    // Both blocks were taken in no group, and with them and one free block the heap's use is their
    // regions exactly.
    std::string const expected = "heap,kind,arena,capacity,peak,groups_at_peak\n0,expanded,host,[0-9]+,[0-9]+,[0-9: "
                                 "]+\n1,expanded,host," +
                                 std::to_string(capacity) + "," + std::to_string(peak) + ",255:" +
                                 std::to_string(peak) + "\n2,unit,host,[0-9]+,128,\n";
    // The report goes to stderr because that is the stream the death test matches. The unit heap's
    // peak of 128 is its two blocks of 64 bytes.
    EXPECT_EXIT(
        {
            std::vector<unsigned char> expanded(4096);
            std::vector<unsigned char> units(4096);
            peakOfTwoBlocks(MEMCreateExpHeapEx(expanded.data(), 4096, 0));
            MEMHeapHandle const unitHeap = MEMCreateUnitHeapEx(units.data(), 4096, 64, 4, 0);
            MEMAllocFromUnitHeap(unitHeap);
            MEMAllocFromUnitHeap(unitHeap);
            MEMStandInWriteReport(stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), expected);
}

// A mark restarts the fewest-free count that the records above the heap read, but the report
// still shows the peak from before it.
TEST(MemoryReportTest, APeakBeforeAMarkStaysInTheReport)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<unsigned char> region(4096);
    MEMHeapHandle const probe = MEMCreateExpHeapEx(region.data(), 4096, 0);
    u32 const capacity = MEMGetTotalFreeSizeForExpHeap(probe);
    u32 const peak = peakOfTwoBlocks(probe);
    // Both blocks are free again by now, yet the lowest free size still remembers them. The mark
    // then restarts it from the present free size, which is the whole capacity.
    EXPECT_EQ(MEMStandInGetLowestFreeSizeForExpHeap(probe), capacity - peak);
    MEMStandInMarkLowestFreeSizeForExpHeap(probe);
    EXPECT_EQ(MEMStandInGetLowestFreeSizeForExpHeap(probe), capacity);
    MEMFreeToExpHeap(probe, MEMAllocFromExpHeapEx(probe, 100, 4));
    // The 100 bytes asked for are rounded up to 112, and the block's header comes on top.
    EXPECT_EQ(MEMStandInGetLowestFreeSizeForExpHeap(probe), capacity - kMEMExpHeapBlockHeaderSize - 112);

    std::string const expected = "heap,kind,arena,capacity,peak,groups_at_peak\n0,expanded,host,[0-9]+,[0-9]+,[0-9: "
                                 "]+\n1,expanded,host," +
                                 std::to_string(capacity) + "," + std::to_string(peak) + ",255:" +
                                 std::to_string(peak) + "\n";
    // The smaller use after the mark must not replace the peak of the two blocks, so the row
    // expected here is built from the figures taken before the mark.
    EXPECT_EXIT(
        {
            std::vector<unsigned char> expanded(4096);
            MEMHeapHandle const heap = MEMCreateExpHeapEx(expanded.data(), 4096, 0);
            peakOfTwoBlocks(heap);
            MEMStandInMarkLowestFreeSizeForExpHeap(heap);
            MEMFreeToExpHeap(heap, MEMAllocFromExpHeapEx(heap, 100, 4));
            MEMStandInWriteReport(stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), expected);
}
