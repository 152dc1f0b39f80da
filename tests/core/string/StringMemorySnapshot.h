/*
 * Sums the free bytes over the heaps and the allocation counts over the unit heaps, but keeps the
 * free count of each string pool apart. A test calls take() before and after an operation and
 * compares the two values.
 */
#pragma once
// What the memory manager and the string pools have handed out, to show that an operation
// reached neither (or only one of them).
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/string/ZKStringHeapAllocator.h"

#include <array>

struct StringMemorySnapshot
{
    unsigned long heapFree = 0;
    unsigned long unitHeapAllocations = 0;
    std::array<unsigned int, ZKStringHeapAllocator::kNumPools> poolFree{};

    static StringMemorySnapshot take()
    {
        StringMemorySnapshot s;
        // The cast is unchecked, so the manager's allocator must really be a MemAllocatorWii.
        auto const& allocator =
            *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            s.heapFree += allocator.getHeap(heap).getFreeMemory();
        }
        for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        {
            s.unitHeapAllocations += allocator.getUnitHeaps().getUnitHeap(heap).allocationCount;
        }
        for (int pool = 0; pool < ZKStringHeapAllocator::kNumPools; ++pool)
        {
            s.poolFree[pool] = ZKStringHeapAllocator::sInstance().getFreeCount(pool);
        }
        return s;
    }
    // Leaves poolFree out, so this still holds when a string has taken a block from a pool.
    bool memoryManagerUnchangedSince(StringMemorySnapshot const& before) const
    {
        return heapFree == before.heapFree && unitHeapAllocations == before.unitHeapAllocations;
    }
    bool operator==(StringMemorySnapshot const&) const = default;
};
