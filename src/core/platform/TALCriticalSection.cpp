/*
 * Builds the console's lock in storage from the caller's allocator and gives that storage back
 * through zkDeallocateMemory.
 */
#include "core/platform/TALCriticalSection.h"

#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/ZKMemory.h"
#include "core/platform/TALCriticalSectionWii.h"

#include <new>

TALCriticalSection* TALCriticalSection::createCriticalSection(ISALMemoryAllocator* allocator)
{
    void* storage = allocator->allocate(sizeof(TALCriticalSectionWii), kAllocBucketNew);
    // Placement new allocates nothing, so a failed allocation is caught here and returned as null.
    return storage != nullptr ? new (storage) TALCriticalSectionWii() : nullptr;
}

void TALCriticalSection::deleteThis(TALCriticalSection* section)
{
    // The virtual destructor runs first, then the class's operator delete frees the storage.
    delete section;
}

void TALCriticalSection::operator delete(void* p)
{
    zkDeallocateMemory(p);
}
