/*
 * Appends two totals, first arena then second, after any values already in the list.
 */
#include "core/memory/ZKMemoryQueryWii.h"

#include "core/memory/MemAllocatorWii.h"

void ZKMemoryQueryWii::getMetric(std::vector<int>& values) const
{
    unsigned long mem1 = mAllocator.getUnitHeapMemoryInUse();
    // The loop needs the first arena's heaps to have consecutive numbers; unit heaps were counted
    // in the starting value.
    for (int heap = MemAllocatorWii::kFrame1; heap <= MemAllocatorWii::kGeneral1; ++heap)
    {
        mem1 += mAllocator.getHeap(heap).getMemoryInUse();
    }
    unsigned long const mem2 =
        static_cast<unsigned long>(mAllocator.getHeap(MemAllocatorWii::kSetting2).getMemoryInUse()) +
        mAllocator.getHeap(MemAllocatorWii::kGeneral2).getMemoryInUse();
    values.push_back(static_cast<int>(mem1));
    values.push_back(static_cast<int>(mem2));
}
