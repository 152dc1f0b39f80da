#pragma once
#include "console/MEM.h"

// Eight console unit heaps of fixed block sizes (32 down to 4 bytes). After start-up, requests of
// exactly one of those sizes are served here before the expanded heaps are tried.
class ZKUnitHeapWii
{
public:
    static constexpr int kNumUnitHeaps = 8;
    static constexpr unsigned long kMaxUnitSize = 32;
    // Bytes of the first memory arena taken by all unit heaps together.
    static constexpr unsigned long kTotalRegionSize = 1200000;
    // Every unit heap's region is a whole number of granules, so a block's granule names its heap.
    static constexpr unsigned long kRegionGranule = 16000;

    struct UnitHeap
    {
        unsigned char* start;
        unsigned char* end;
        MEMHeapHandle heap;
        MEMAllocator allocator;
        unsigned int totalBlocks;
        // The console heap counts its free blocks, its allocations and the fewest free it had; these
        // copy its counts whenever the record is read, so a small allocation or free keeps them only
        // once.
        unsigned int freeBlocks;
        unsigned int allocationCount;
        unsigned int lowestFree;
        unsigned int blockSize;
    };

    // Carves the unit heaps from `start` in order; returns the address after the last.
    unsigned char* initHeaps(unsigned char* start);
    // Null when the size has no unit heap or that heap has no free block.
    void* allocate(unsigned long size);
    // True when a unit heap held the pointer.
    bool deallocate(void* p);
    bool holds(void const* p) const { return p >= mRegionStart && p < mRegionEnd; }
    unsigned long getMemoryInUse() const;
    // Writes from lines[firstLine] on, while lines remain below lineLimit; returns how many it wrote.
    unsigned long reportHeapInformation(char lines[][256], unsigned long lineLimit,
                                        unsigned long firstLine) const;

    UnitHeap const& getUnitHeap(int index) const { return readCounts(mHeaps[index]); }

private:
    static UnitHeap& readCounts(UnitHeap& unit);

    mutable UnitHeap mHeaps[kNumUnitHeaps] = {};
    // The console unit heap serving each request size, null for none; sizes above the largest unit
    // use entry 0, so a request needs one test to find its heap or none.
    MEMHeapHandle mHeapOfSize[kMaxUnitSize + 1] = {};
    // The console unit heap of each granule of the region.
    MEMHeapHandle mHeapOfGranule[kTotalRegionSize / kRegionGranule] = {};
    // All unit heaps lie side by side in this range.
    unsigned char* mRegionStart = nullptr;
    unsigned char* mRegionEnd = nullptr;
};

// Both run on every small allocation and free, so they are inline.
inline void* ZKUnitHeapWii::allocate(unsigned long size)
{
    return MEMAllocFromUnitHeap(mHeapOfSize[size <= kMaxUnitSize ? size : 0]);
}

inline bool ZKUnitHeapWii::deallocate(void* p)
{
    if (!holds(p))
    {
        return false;
    }
    auto const granule =
        static_cast<unsigned long>(static_cast<unsigned char*>(p) - mRegionStart) / kRegionGranule;
    MEMFreeToUnitHeap(mHeapOfGranule[granule], p);
    return true;
}
