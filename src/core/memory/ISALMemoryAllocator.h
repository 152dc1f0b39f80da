#pragma once
#include "core/memory/eAllocBucket.h"

// The platform allocator under the memory manager.
class ISALMemoryAllocator
{
public:
    virtual ~ISALMemoryAllocator() = default;
    virtual void* allocate(unsigned long size, eAllocBucket bucket) = 0;
    virtual void deallocate(void* p) = 0;
    // The memory arena the bucket's heap lies in, or -1 when the allocator has none.
    virtual int getArenaIndex(eAllocBucket bucket) const = 0;
    virtual int checkPlatformMemoryIntegrity() const = 0;
    virtual void resetPeakMemory() = 0;
    virtual void endStartupPhase() = 0;
};
