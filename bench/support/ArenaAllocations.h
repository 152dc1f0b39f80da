#pragma once
// Blocks the memory manager's heaps have handed out so far, expanded and unit heaps together: a
// benchmark compares the count across its frames to show that they allocate nothing.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"

#include "console/MEM.h"

inline unsigned long arenaAllocations()
{
    unsigned long count = 0;
    if (!MemAllocatorWii::sCreated)
    {
        return count;
    }
    for (MemAllocatorWii::MemHeap const& heap : MemAllocatorWii::sMemHeaps)
    {
        count += MEMStandInGetAllocationCountForExpHeap(heap.heap);
    }
    auto const* const allocator =
        dynamic_cast<MemAllocatorWii const*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    for (int i = 0; allocator != nullptr && i < ZKUnitHeapWii::kNumUnitHeaps; ++i)
    {
        count += allocator->getUnitHeaps().getUnitHeap(i).allocationCount;
    }
    return count;
}
