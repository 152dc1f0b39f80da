#pragma once
// Free bytes of the memory manager's heaps and blocks handed out by its unit heaps: both unchanged
// before and after an operation when it took nothing from the memory manager (or gave it all back).
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"

#include <utility>

inline std::pair<unsigned long, unsigned long> memoryManagerUse()
{
    auto const& allocator =
        *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    std::pair<unsigned long, unsigned long> use{0, 0};
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
    {
        use.first += allocator.getHeap(heap).getFreeMemory();
    }
    for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
    {
        use.second += allocator.getUnitHeaps().getUnitHeap(heap).allocationCount;
    }
    return use;
}
