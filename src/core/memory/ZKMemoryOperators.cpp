/*
 * Connects the bucket forms of new and delete to the program's allocation entry points.
 */
#include "core/memory/ZKMemoryOperators.h"

void* operator new(std::size_t size, eAllocBucket bucket) noexcept
{
    return zkAllocateMemory(size, bucket);
}

void* operator new[](std::size_t size, eAllocBucket bucket) noexcept
{
    return zkAllocateMemory(size, bucket);
}

// The compiler calls this form itself when a constructor throws inside new (bucket).
void operator delete(void* p, eAllocBucket) noexcept
{
    zkDeallocateMemory(p);
}

void operator delete[](void* p, eAllocBucket) noexcept
{
    zkDeallocateMemory(p);
}
