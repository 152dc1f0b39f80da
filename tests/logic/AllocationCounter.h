#pragma once
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"

// Counts what the memory manager hands out while it lives: blocks taken from its unit heaps, and
// whether any expanded heap ever had less free space than at the start (an allocation, even one
// given back at once, lowers it).
class AllocationCounter
{
public:
    AllocationCounter()
    {
        IZKMemoryManager::getInstance()->resetPeakMemory();
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            mFree[heap] = allocator().getHeap(heap).getFreeMemory();
        }
        mUnitBlocks = unitBlocks();
    }

    // Unit-heap blocks taken, plus one per expanded heap that went below its starting free space.
    unsigned long allocations() const
    {
        unsigned long count = unitBlocks() - mUnitBlocks;
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            count += allocator().getHeap(heap).lowestFree < static_cast<int>(mFree[heap]) ? 1 : 0;
        }
        return count;
    }

private:
    static MemAllocatorWii const& allocator()
    {
        return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    }
    static unsigned long unitBlocks()
    {
        unsigned long count = 0;
        for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        {
            count += allocator().getUnitHeaps().getUnitHeap(heap).allocationCount;
        }
        return count;
    }

    unsigned int mFree[MemAllocatorWii::kNumHeaps];
    unsigned long mUnitBlocks;
};
