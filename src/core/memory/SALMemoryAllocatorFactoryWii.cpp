/*
 * Builds the allocator object itself in bucketed memory, so the result is null when that memory
 * has run out.
 */
#include "core/memory/SALMemoryAllocatorFactoryWii.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/memory/ZKMemoryOperators.h"

ISALMemoryAllocator* SALMemoryAllocatorFactoryWii::createMemoryAllocator() const
{
    return new (kAllocBucketAlignedAllocator) SALMemoryAllocator32BWii();
}
