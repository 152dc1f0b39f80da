/*
 * Exercises the console allocator that the global memory manager uses: how it divides two arenas
 * into six heaps, which heap a bucket goes to, and where requests go when that heap is full.
 * Requests go through the global allocate and free functions, and the resulting address is looked
 * up to see which heap served it. The tests share that one allocator, so each gives back its
 * blocks. The irreversible end of the start-up phase is tested in a separate process.
 */
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemory.h"

#include "console/MEM.h"
#include "console/OS.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// The cast is unchecked, so it relies on the manager having been set up with this allocator type.
MemAllocatorWii& consoleAllocator()
{
    return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
}

// Gives -1 for an address outside the six heaps, which is how the start-up check below recognises
// unit heap blocks.
int heapOf(void const* p)
{
    return consoleAllocator().findHeap(p);
}

unsigned long heapSize(int heap)
{
    MemAllocatorWii::MemHeap const& h = consoleAllocator().getHeap(heap);
    return static_cast<unsigned long>(h.end - h.start);
}

TEST(MemAllocatorWiiTest, CarvesTheSixHeapsWithTheirSizes)
{
    MemAllocatorWii& allocator = consoleAllocator();
    char const* const names[] = {"Frame1", "Loading1", "Setting1", "General1", "Setting2", "General2"};
    for (int i = 0; i < MemAllocatorWii::kNumHeaps; ++i)
    {
        EXPECT_STREQ(allocator.getHeap(i).name, names[i]);
    }
    // The division comes first, then rounding down to a multiple of 32, so 100 would become 96.
    // Swapping the steps would give other heap boundaries.
    unsigned long const onePercent1 = (kOSDefaultMEM1ArenaSize / 100) & ~31ul;
    unsigned long const onePercent2 = (kOSDefaultMEM2ArenaSize / 100) & ~31ul;
    EXPECT_EQ(heapSize(MemAllocatorWii::kFrame1), onePercent1);
    EXPECT_EQ(heapSize(MemAllocatorWii::kLoading1), 1024u);
    EXPECT_EQ(heapSize(MemAllocatorWii::kSetting1), 1024000u);
    EXPECT_EQ(heapSize(MemAllocatorWii::kGeneral1),
              kOSDefaultMEM1ArenaSize - onePercent1 - 1024 - 1024000 - ZKUnitHeapWii::kTotalRegionSize);
    // The rounded unit is multiplied by 25, so the bytes lost to rounding end up in General2,
    // which takes the rest of the arena.
    EXPECT_EQ(heapSize(MemAllocatorWii::kSetting2), 25 * onePercent2);
    EXPECT_EQ(heapSize(MemAllocatorWii::kGeneral2), kOSDefaultMEM2ArenaSize - 25 * onePercent2);

    // The heaps tile the arenas in order, with the unit heaps between "Setting1" and "General1".
    EXPECT_EQ(allocator.getHeap(0).start, OSGetMEM1ArenaLo());
    EXPECT_EQ(allocator.getHeap(0).end, allocator.getHeap(1).start);
    EXPECT_EQ(allocator.getHeap(1).end, allocator.getHeap(2).start);
    EXPECT_EQ(allocator.getHeap(2).end + ZKUnitHeapWii::kTotalRegionSize, allocator.getHeap(3).start);
    EXPECT_EQ(allocator.getHeap(3).end, OSGetMEM1ArenaHi());
    EXPECT_EQ(allocator.getHeap(4).start, OSGetMEM2ArenaLo());
    EXPECT_EQ(allocator.getHeap(4).end, allocator.getHeap(5).start);
    EXPECT_EQ(allocator.getHeap(5).end, OSGetMEM2ArenaHi());
    EXPECT_EQ(allocator.getUnitHeaps().getUnitHeap(1).start, allocator.getHeap(2).end);
}

// One row of the routing table. Arenas count from 0 here, so 0 holds Frame1 to General1 and 1
// holds Setting2 and General2.
struct BucketCase
{
    unsigned int bucket;
    int heap;
    int arena;
};

TEST(MemAllocatorWiiTest, RoutesEachBucketToItsHeap)
{
    BucketCase const cases[] = {
        {12, MemAllocatorWii::kFrame1, 0},   {71, MemAllocatorWii::kSetting2, 1},
        {78, MemAllocatorWii::kGeneral2, 1}, {0, MemAllocatorWii::kSetting1, 0},
        {2, MemAllocatorWii::kGeneral1, 0},  {13, MemAllocatorWii::kGeneral2, 1},
        {72, MemAllocatorWii::kSetting1, 0}, {77, MemAllocatorWii::kGeneral1, 0},
    };
    for (BucketCase const& c : cases)
    {
        auto const bucket = static_cast<eAllocBucket>(c.bucket);
        // 100 bytes is larger than any unit block, so the request has to land in one of the six
        // heaps.
        void* p = zkAllocateMemory(100, bucket);
        EXPECT_EQ(heapOf(p), c.heap) << "bucket " << c.bucket;
        // The block carries its bucket number as its group id, so the owner can be read back from
        // the address alone.
        EXPECT_EQ(MEMStandInGetGroupForMBlockExpHeap(p), c.bucket) << "bucket " << c.bucket;
        EXPECT_EQ(consoleAllocator().getArenaIndex(bucket), c.arena) << "bucket " << c.bucket;
        zkDeallocateMemory(p);
    }
}

// Fills each heap a bucket reaches in turn and records the order in which they are used.
std::vector<int> fallbackOrder(unsigned int bucketNumber)
{
    auto const bucket = static_cast<eAllocBucket>(bucketNumber);
    constexpr unsigned long kProbe = 40; // no unit heap serves this size
    std::vector<int> order;
    std::vector<void*> held;
    for (;;)
    {
        // The probe shows which heap serves the bucket now. It is freed at once so that the fill
        // below starts with that space available.
        void* probe = zkAllocateMemory(kProbe, bucket);
        if (probe == nullptr)
            break;
        int const heap = heapOf(probe);
        EXPECT_EQ(MEMStandInGetGroupForMBlockExpHeap(probe), bucketNumber) << "in heap " << heap;
        zkDeallocateMemory(probe);
        // Getting the same heap twice means the fill left room in it. Stopping here keeps the loop
        // from running forever.
        if (!order.empty() && order.back() == heap)
            break; // could not fill it
        order.push_back(heap);
        MEMHeapHandle const handle = consoleAllocator().getHeap(heap).heap;
        // Asks for the largest free chunk at 4-byte alignment and takes exactly that much,
        // repeating because a fragmented heap has several chunks.
        while (unsigned int chunk = MEMGetAllocatableSizeForExpHeapEx(handle, 4))
        {
            // What is left cannot hold another probe, so the heap counts as full and the next
            // probe must move on.
            if (chunk < kProbe)
                break;
            void* p = zkAllocateMemory(chunk, bucket);
            // A block from another heap would use up space that has not been probed yet, so it is
            // returned and the fill of this heap ends.
            if (p == nullptr || heapOf(p) != heap)
            {
                zkDeallocateMemory(p);
                break;
            }
            held.push_back(p);
        }
    }
    // The blocks are held until the whole order is known; freeing them earlier would let a probe
    // fall back into a heap already recorded.
    for (void* p : held)
        zkDeallocateMemory(p);
    return order;
}

TEST(MemAllocatorWiiTest, FallsBackThroughLaterHeapsThenGeneral1)
{
    using H = MemAllocatorWii::eHeap;
    // Each bucket starts at its own heap and moves to later ones. General1 comes last for buckets
    // that start after it, and is not tried twice for bucket 2, which starts there.
    EXPECT_EQ(fallbackOrder(12), (std::vector<int>{H::kFrame1, H::kLoading1, H::kSetting1, H::kGeneral1,
                                                   H::kSetting2, H::kGeneral2}));
    EXPECT_EQ(fallbackOrder(71), (std::vector<int>{H::kSetting2, H::kGeneral2, H::kGeneral1}));
    EXPECT_EQ(fallbackOrder(78), (std::vector<int>{H::kGeneral2, H::kGeneral1}));
    EXPECT_EQ(fallbackOrder(2), (std::vector<int>{H::kGeneral1, H::kSetting2, H::kGeneral2}));
}

TEST(MemAllocatorWiiTest, LargeRequestsComeFromTheHighEnd)
{
    // 4096 bytes is the largest request still placed from the low end; one byte more switches to
    // the high end. The midpoint tells the ends apart only while General2 is mostly empty.
    MemAllocatorWii::MemHeap const& general2 = consoleAllocator().getHeap(MemAllocatorWii::kGeneral2);
    unsigned char const* middle = general2.start + (general2.end - general2.start) / 2;
    void* small = zkAllocateMemory(4096, kAllocBucketGeneral);
    void* large = zkAllocateMemory(4097, kAllocBucketGeneral);
    EXPECT_LT(static_cast<unsigned char*>(small), middle);
    EXPECT_GT(static_cast<unsigned char*>(large), middle);
    zkDeallocateMemory(small);
    zkDeallocateMemory(large);
}

TEST(MemAllocatorWiiTest, UnknownPointersAndNullAreIgnored)
{
    // Free space is recorded for each heap because a stray release could damage any of them. The
    // address of a local variable belongs to no heap.
    std::vector<unsigned int> before;
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        before.push_back(consoleAllocator().getHeap(heap).getFreeMemory());
    int local = 0;
    zkDeallocateMemory(&local);
    zkDeallocateMemory(nullptr);
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        EXPECT_EQ(consoleAllocator().getHeap(heap).getFreeMemory(), before[heap]);
}

// Ending start-up is for good, so this runs in a fresh process of its own.
void checkStartupPhaseAndUnitHeaps()
{
    // The parent process sees only the exit status, so failures are counted and printed here
    // instead of using test assertions. Counting also lets one run report several failures.
    int failures = 0;
    auto check = [&](bool ok, char const* what)
    {
        if (!ok)
        {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    MemAllocatorWii& allocator = consoleAllocator();
    ZKUnitHeapWii const& units = allocator.getUnitHeaps();
    check(allocator.isInStartupPhase(), "starts in the start-up phase");

    // Kept until after the phase change, so that its release happens when 8-byte requests already
    // go to a unit heap.
    void* early = zkAllocateMemory(8, kAllocBucketGeneral);
    check(heapOf(early) == MemAllocatorWii::kGeneral2, "8 bytes in bucket 13 from General2 during start-up");

    allocator.endStartupPhase();
    // Taken after start-up ends and before the next request, as the baseline for the counts below.
    // Index 6 is the heap of 8-byte blocks.
    unsigned int const free8 = units.getUnitHeap(6).freeBlocks;
    void* late = zkAllocateMemory(8, kAllocBucketGeneral);
    // The address test alone would only show that none of the six heaps holds the block; the drop
    // in the free count shows where it came from.
    check(heapOf(late) == -1 && units.getUnitHeap(6).freeBlocks == free8 - 1,
          "8 bytes from the 8-byte unit heap");
    // lowestFree is a low-water mark, so it follows the free count down with this first
    // allocation.
    check(units.getUnitHeap(6).allocationCount == 1 && units.getUnitHeap(6).lowestFree == free8 - 1,
          "unit heap counts");
    check(allocator.getUnitHeapMemoryInUse() == 8, "unit heap bytes in use");

    for (unsigned long size : {4ul, 12ul, 16ul, 20ul, 24ul, 28ul})
    {
        void* p = zkAllocateMemory(size, kAllocBucketGeneral);
        check(heapOf(p) == -1, "every exact unit size uses a unit heap");
        zkDeallocateMemory(p);
    }
    // 6 lies between two unit sizes and is not rounded up to 8; 32 and 33 are above the largest
    // unit size, 28.
    for (unsigned long size : {6ul, 32ul, 33ul})
    {
        void* p = zkAllocateMemory(size, kAllocBucketGeneral);
        check(heapOf(p) == MemAllocatorWii::kGeneral2, "sizes without a unit heap use the expanded heaps");
        zkDeallocateMemory(p);
    }
    // Eight bytes would fit a unit block exactly, so here the bucket alone decides.
    for (eAllocBucket bucket : {kAllocBucketStrings, kAllocBucketWideStrings})
    {
        void* p = zkAllocateMemory(8, bucket);
        check(heapOf(p) != -1, "string buckets never use unit heaps");
        zkDeallocateMemory(p);
    }

    // The other requests of this function are either freed or came from elsewhere, so this release
    // must restore the baseline exactly.
    zkDeallocateMemory(late);
    check(units.getUnitHeap(6).freeBlocks == free8, "a unit block goes back to its heap");
    zkDeallocateMemory(early);
    std::exit(failures == 0 ? 0 : 1);
}

TEST(MemAllocatorWiiDeathTest, UnitHeapsServeExactSmallSizesOnlyAfterStartup)
{
    // This style runs the test program again for the child instead of only forking, so the child
    // begins in the start-up phase with fresh heaps.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkStartupPhaseAndUnitHeaps(), ::testing::ExitedWithCode(0), "");
}

TEST(MemAllocatorWiiTest, AZeroByteRequestGivesADistinctBlock)
{
    // Both blocks are held at once, since a block freed first could lawfully be handed out again
    // at the same address.
    void* a = zkAllocateMemory(0, kAllocBucketGeneral);
    void* b = zkAllocateMemory(0, kAllocBucketGeneral);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    zkDeallocateMemory(a);
    zkDeallocateMemory(b);
}

TEST(MemAllocatorWiiTest, PeakFollowsUseUntilReset)
{
    MemAllocatorWii& allocator = consoleAllocator();
    MemAllocatorWii::MemHeap& setting2 = const_cast<MemAllocatorWii::MemHeap&>(allocator.getHeap(4));
    // Brings the peak down from whatever earlier tests reached, so that the 100000 bytes must
    // raise it.
    allocator.resetPeakMemory();
    unsigned int const base = setting2.getPeakTotalMemory();
    void* p = zkAllocateMemory(100000, kAllocBucketMalloc);
    zkDeallocateMemory(p);
    // At least, not exactly, because the heap's own bookkeeping may add to the block.
    EXPECT_GE(setting2.getPeakTotalMemory(), base + 100000);
    // The block is already freed, so the peak falls back to its earlier value.
    allocator.resetPeakMemory();
    EXPECT_EQ(setting2.getPeakTotalMemory(), base);
}
} // namespace
