/*
 * Lays out the small-block heaps side by side in one region and reports their use. Start-up fills
 * two lookup tables, one from request size to heap and one from granule to heap, which the inline
 * allocate and deallocate in the header then use without searching. The console heaps keep the
 * live counts; the records here are refreshed from them just before they are read. initHeaps must
 * run before any request can be served.
 */
#include "core/memory/ZKUnitHeapWii.h"

#include <cstdio>

namespace
{
struct UnitHeapSpec
{
    unsigned int blockSize;
    unsigned int regionSize;
};

// A region of 0 means no heap is made for that size, so requests of 32 bytes find none here. The
// other regions add up to 1200000 bytes, or 75 granules.
constexpr UnitHeapSpec kSpecs[ZKUnitHeapWii::kNumUnitHeaps] = {
    {32, 0}, {28, 112000}, {24, 384000}, {20, 128000}, {16, 272000}, {12, 96000}, {8, 128000}, {4, 80000},
};

constexpr bool regionsAreWholeGranules()
{
    unsigned long total = 0;
    for (UnitHeapSpec const& spec : kSpecs)
    {
        if (spec.regionSize % ZKUnitHeapWii::kRegionGranule != 0)
        {
            return false;
        }
        total += spec.regionSize;
    }
    return total == ZKUnitHeapWii::kTotalRegionSize;
}
// Stops the build if a region is changed without keeping whole granules and the stated total. A
// partial granule would belong to two heaps, and a free could then reach the wrong one.
static_assert(regionsAreWholeGranules());

constexpr int kUnitHeapAlignment = 4;
constexpr u16 kUnitHeapOptions = 1;
} // namespace

unsigned char* ZKUnitHeapWii::initHeaps(unsigned char* start)
{
    unsigned char* cursor = start;
    mRegionStart = start;
    for (int i = 0; i < kNumUnitHeaps; ++i)
    {
        UnitHeap& unit = mHeaps[i];
        unit.blockSize = kSpecs[i].blockSize;
        // The record keeps its null handle, which the counting and reporting code uses to skip it.
        if (kSpecs[i].regionSize == 0)
        {
            continue;
        }
        unit.start = cursor;
        unit.end = cursor + kSpecs[i].regionSize;
        unit.heap = MEMCreateUnitHeapEx(unit.start, kSpecs[i].regionSize, unit.blockSize, kUnitHeapAlignment,
                                        kUnitHeapOptions);
        MEMInitAllocatorForUnitHeap(&unit.allocator, unit.heap);
        // Nothing has been allocated yet, so the free count is also the capacity and the lowest
        // free count so far.
        unit.totalBlocks = MEMCountFreeBlockForUnitHeap(unit.heap);
        unit.freeBlocks = unit.totalBlocks;
        unit.lowestFree = unit.totalBlocks;
        mHeapOfSize[unit.blockSize] = unit.heap;
        // The 24-byte heap starts at offset 112000, so it fills granules 7 to 30. A block at
        // offset 120000 gives 120000 / 16000 = 7 and is returned to that heap.
        unsigned long const firstGranule = static_cast<unsigned long>(cursor - start) / kRegionGranule;
        for (unsigned long g = 0; g < kSpecs[i].regionSize / kRegionGranule; ++g)
        {
            mHeapOfGranule[firstGranule + g] = unit.heap;
        }
        cursor = unit.end;
    }
    mRegionEnd = cursor;
    return cursor;
}

// Changes the record even for const callers, which is why the heap array is mutable. A record
// without a heap keeps its zeros.
ZKUnitHeapWii::UnitHeap& ZKUnitHeapWii::readCounts(UnitHeap& unit)
{
    if (unit.heap != nullptr)
    {
        unit.freeBlocks = MEMCountFreeBlockForUnitHeap(unit.heap);
        unit.allocationCount = MEMStandInGetAllocationCountForUnitHeap(unit.heap);
        unit.lowestFree = MEMStandInGetLowestFreeBlockForUnitHeap(unit.heap);
    }
    return unit;
}

unsigned long ZKUnitHeapWii::getMemoryInUse() const
{
    unsigned long inUse = 0;
    for (UnitHeap& unit : mHeaps)
    {
        if (unit.heap != nullptr)
        {
            // Counts whole blocks: ten used blocks of the 24-byte heap add 240 bytes.
            inUse +=
                static_cast<unsigned long>(unit.totalBlocks - readCounts(unit).freeBlocks) * unit.blockSize;
        }
    }
    return inUse;
}

unsigned long ZKUnitHeapWii::reportHeapInformation(char lines[][256], unsigned long lineLimit,
                                                   unsigned long firstLine) const
{
    unsigned long line = firstLine;
    if (line >= lineLimit)
    {
        return 0;
    }
    std::snprintf(lines[line++], 256, "****************\nUnit Heaps:\n****************\n");
    for (UnitHeap& unit : mHeaps)
    {
        if (line >= lineLimit)
        {
            break;
        }
        if (unit.heap == nullptr)
        {
            continue;
        }
        readCounts(unit);
        std::snprintf(lines[line++], 256,
                      "Alloc size: %d, Total: %d, Used: %d, Free %d, Min Free: %d, Total Allocs: %d\n",
                      static_cast<int>(unit.blockSize), static_cast<int>(unit.totalBlocks),
                      static_cast<int>(unit.totalBlocks - unit.freeBlocks),
                      static_cast<int>(MEMCountFreeBlockForUnitHeap(unit.heap)),
                      static_cast<int>(unit.lowestFree), static_cast<int>(unit.allocationCount));
    }
    return line - firstLine;
}
