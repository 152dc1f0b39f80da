/*
 * Routes the program's allocations and releases to the one memory manager, and tests addresses
 * against the two arenas. Each call first looks for an existing manager and takes the out-of-line
 * path, which creates it, only when there is none. The address test reads the console allocator's
 * heap table directly and so never creates a manager.
 */
#include "core/memory/ZKMemory.h"

#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryManager.h"

namespace
{
// The first calls, which make the manager, out of line: the usual way then saves no register.
[[gnu::noinline]] void* allocateMakingManager(unsigned long size, eAllocBucket bucket)
{
    return ZKMemoryManager::getSingleton()->allocateMemory(size, bucket);
}

[[gnu::noinline]] void deallocateMakingManager(void* p)
{
    ZKMemoryManager::getSingleton()->deallocateMemory(p);
}
} // namespace

void* zkAllocateMemory(unsigned long size, eAllocBucket bucket)
{
    ZKMemoryManager* const manager = ZKMemoryManager::getSingletonIfCreated();
    return manager != nullptr ? manager->allocateMemory(size, bucket) : allocateMakingManager(size, bucket);
}

void zkDeallocateMemory(void* p)
{
    ZKMemoryManager* const manager = ZKMemoryManager::getSingletonIfCreated();
    if (manager != nullptr)
    {
        manager->deallocateMemory(p);
    }
    else
    {
        deallocateMakingManager(p);
    }
}

bool zkOwnsMemory(void const* p)
{
    if (!MemAllocatorWii::sCreated)
    {
        return false;
    }
    // Each arena is tested as one span from its first heap's start to its last heap's end, with
    // the end excluded. This relies on the heaps of an arena lying in ascending order.
    auto const& heaps = MemAllocatorWii::sMemHeaps;
    bool const inMem1 =
        p >= heaps[MemAllocatorWii::kFrame1].start && p < heaps[MemAllocatorWii::kGeneral1].end;
    bool const inMem2 =
        p >= heaps[MemAllocatorWii::kSetting2].start && p < heaps[MemAllocatorWii::kGeneral2].end;
    return inMem1 || inMem2;
}
