/*
 * Carving happens inside operator new, before the object exists: the static records in sMemHeaps
 * are filled, storage is taken from one of those heaps, and the constructor then copies the
 * records and the unit heaps into the object. Requests work on the copies, which share their heap
 * handles with the static records. When a bucket's own heap cannot serve a request, the search
 * continues here through other heaps. Peak figures are read back from the console heaps.
 */
#include "core/memory/MemAllocatorWii.h"

#include "core/memory/ZKHeapManager.h"

#include "console/OS.h"

#include <climits>
#include <cstdio>

unsigned int MemAllocatorWii::mBucketMap[kNumAllocBuckets];
MemAllocatorWii::MemHeap MemAllocatorWii::sMemHeaps[kNumHeaps];
bool MemAllocatorWii::sCreated = false;
MEMAllocator MemAllocatorWii::DemoAllocator2;
ZKUnitHeapWii MemAllocatorWii::sUnitHeaps;

namespace
{
constexpr int kHeapAlignment = 32;
constexpr unsigned int kLoading1Size = 1024;
constexpr unsigned int kSetting1Size = 1024000;

// A cursor over one arena while the heaps are carved.
struct WiiMemoryArena
{
    unsigned char* start;
    unsigned char* end;
    unsigned long sizeAtCreation;

    WiiMemoryArena(void* lo, void* hi)
        : start(static_cast<unsigned char*>(lo)), end(static_cast<unsigned char*>(hi)),
          sizeAtCreation(static_cast<unsigned long>(end - start))
    {
    }

    // One percent of the arena, lowered to a multiple of 32.
    unsigned int onePercent() const { return static_cast<unsigned int>(sizeAtCreation / 100) & ~31u; }

    // Takes the next heap; a size of 0 takes the rest of the arena.
    void initializeHeap(MemAllocatorWii::MemHeap& heap, char const* name, unsigned int size)
    {
        heap.start = start;
        heap.end = size == 0 ? end : start + size;
        start = heap.end;
        heap.heap = MEMCreateExpHeapEx(heap.start, static_cast<u32>(heap.end - heap.start), 0);
        MEMInitAllocatorForExpHeap(&heap.allocator, heap.heap, kHeapAlignment);
        heap.name = name;
        // Measured after creation, so the heap's own bookkeeping is not counted as pool.
        heap.poolSize = MEMGetTotalFreeSizeForExpHeap(heap.heap);
        heap.lowestFree = INT_MAX;
    }
};
} // namespace

unsigned int MemAllocatorWii::MemHeap::getPeakTotalMemory()
{
    readCounts();
    int const free = static_cast<int>(getFreeMemory());
    if (free < lowestFree)
    {
        lowestFree = free;
    }
    // With a pool of 1000 bytes and a lowest free count of 300, the peak is 700.
    return poolSize - static_cast<unsigned int>(lowestFree);
}

void MemAllocatorWii::MemHeap::readCounts()
{
    lowestFree = static_cast<int>(MEMStandInGetLowestFreeSizeForExpHeap(heap));
}

void* MemAllocatorWii::operator new(std::size_t size) noexcept
{
    // Because this operator is noexcept, a null result makes the new expression yield null without
    // running the constructor.
    if (sCreated)
    {
        return nullptr;
    }
    OSInit();
    WiiMemoryArena mem1(OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi());
    mem1.initializeHeap(sMemHeaps[kFrame1], "Frame1", mem1.onePercent());
    mem1.initializeHeap(sMemHeaps[kLoading1], "Loading1", kLoading1Size);
    mem1.initializeHeap(sMemHeaps[kSetting1], "Setting1", kSetting1Size);
    void* storage = MEMAllocFromExpHeapEx(sMemHeaps[kSetting1].heap, static_cast<u32>(size), kBlockAlignment);
    // The unit heaps go between "Setting1" and "General1", an address order findHeap relies on.
    // "General1" must come last, since its size of 0 takes all that is left.
    mem1.start = sUnitHeaps.initHeaps(mem1.start);
    mem1.initializeHeap(sMemHeaps[kGeneral1], "General1", 0);

    WiiMemoryArena mem2(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi());
    // The percentage comes from the arena's full size and is rounded down before multiplying: 64
    // MiB would give 671,072 bytes, so 16,776,800 here.
    mem2.initializeHeap(sMemHeaps[kSetting2], "Setting2", 25 * mem2.onePercent());
    mem2.initializeHeap(sMemHeaps[kGeneral2], "General2", 0);

    DemoAllocator2 = sMemHeaps[kGeneral2].allocator;
    ZKHeapManager().initializeHeapMapping(mBucketMap);
    sCreated = true;
    return storage;
}

void MemAllocatorWii::operator delete(void* p)
{
    // sCreated stays true, so a later new still returns null instead of carving again.
    MEMFreeToExpHeap(sMemHeaps[kSetting1].heap, p);
}

MemAllocatorWii::MemAllocatorWii() : mStartupPhase(true), mUnitHeaps(sUnitHeaps)
{
    for (int i = 0; i < kNumHeaps; ++i)
    {
        mHeaps[i] = sMemHeaps[i];
        mHeaps[i].lowestFree = INT_MAX;
    }
}

void* MemAllocatorWii::allocateFromLaterHeaps(unsigned long size, eAllocBucket bucket, int first)
{
    auto const request = static_cast<u32>(size);
    int const alignment = alignmentFor(size);
    u16 const group = groupOfBucket(bucket);
    // From "Setting2" this tries "General2", then the fallback below tries "General1"; from
    // "General2" the loop has nothing to try.
    for (int heap = first + 1; heap < kNumHeaps; ++heap)
    {
        if (void* block = MEMStandInAllocFromExpHeapInGroup(mHeaps[heap].heap, request, alignment, group))
        {
            return block;
        }
    }
    // A search that began at "General1" has already failed there, so it ends with null.
    return first != kGeneral1 ? MEMStandInAllocFromExpHeapInGroup(mHeaps[kGeneral1].heap, request, alignment, group)
                              : nullptr;
}

int MemAllocatorWii::getArenaIndex(eAllocBucket bucket) const
{
    return heapOfBucket(bucket) <= kGeneral1 ? 0 : 1;
}

void MemAllocatorWii::resetPeakMemory()
{
    for (MemHeap& heap : mHeaps)
    {
        // readCounts overwrites lowestFree with the console heap's count, so resetting the record
        // alone would not last.
        MEMStandInMarkLowestFreeSizeForExpHeap(heap.heap);
        heap.lowestFree = static_cast<int>(heap.getFreeMemory());
    }
}

unsigned long MemAllocatorWii::reportHeapInformation(char lines[][256], unsigned long lineLimit) const
{
    unsigned long line = 0;
    for (int i = 0; i < kNumHeaps && line < lineLimit; ++i)
    {
        // Reading the peak updates lowestFree, which this const method may do because mHeaps is
        // mutable.
        MemHeap& heap = mHeaps[i];
        unsigned int const freeChunk = MEMGetAllocatableSizeForExpHeapEx(heap.heap, kBlockAlignment);
        std::snprintf(lines[line++], 256,
                      "%s - Size of pool: %d, Used: %d, Avail: %d, Peak: %d, Free chunk: %d, Free chunk as a "
                      "percent of total: %2.0f%%\n",
                      heap.name, static_cast<int>(heap.poolSize), static_cast<int>(heap.getMemoryInUse()),
                      static_cast<int>(heap.getFreeMemory()), static_cast<int>(heap.getPeakTotalMemory()),
                      static_cast<int>(freeChunk), 100.0f * static_cast<float>(freeChunk) / heap.poolSize);
    }
    return line + mUnitHeaps.reportHeapInformation(lines, lineLimit, line);
}
