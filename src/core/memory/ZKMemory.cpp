#include "core/memory/ZKMemory.h"

#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryManager.h"

void* zkAllocateMemory(unsigned long size, eAllocBucket bucket)
{
    return ZKMemoryManager::getSingleton()->allocateMemory(size, bucket);
}

void zkDeallocateMemory(void* p)
{
    ZKMemoryManager::getSingleton()->deallocateMemory(p);
}

bool zkOwnsMemory(void const* p)
{
    if (!MemAllocatorWii::sCreated)
    {
        return false;
    }
    auto const& heaps = MemAllocatorWii::sMemHeaps;
    bool const inMem1 =
        p >= heaps[MemAllocatorWii::kFrame1].start && p < heaps[MemAllocatorWii::kGeneral1].end;
    bool const inMem2 =
        p >= heaps[MemAllocatorWii::kSetting2].start && p < heaps[MemAllocatorWii::kGeneral2].end;
    return inMem1 || inMem2;
}
