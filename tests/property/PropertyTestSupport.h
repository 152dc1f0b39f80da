#pragma once
// Shared pieces of the property tests: the value pools owned per test, value creation, and a
// measure of what the memory manager has handed out.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <gtest/gtest.h>

#include <utility>

// Free bytes of the expanded heaps and allocations of the unit heaps: equal before and after an
// operation when it took nothing from the memory manager (or gave everything back).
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

template <class T> ZKPropertyValue* makeValue(T const& payload)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
}

template <ZKPropertyValue::ePool Pool> unsigned int freeSlots()
{
    return ZKPropertyValue::getValuePools()->getNumFree<Pool>();
}

// Each test gets fresh pools and gives every value back before they go.
class PropertyValuePoolTest : public ::testing::Test
{
protected:
    ZKPropertyValue::ScopedPropertyValuePoolManager mPools{true};
};
