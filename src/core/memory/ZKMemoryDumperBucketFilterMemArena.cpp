/*
 * Selects buckets by asking the allocator which arena serves them, so the choice follows the
 * allocator's current bucket mapping.
 */
#include "core/memory/ZKMemoryDumperBucketFilterMemArena.h"

#include "core/memory/ISALMemoryAllocator.h"

bool ZKMemoryDumperBucketFilterMemArena::doesBucketApply(int bucket,
                                                         ISALMemoryAllocator const& allocator) const
{
    return allocator.getArenaIndex(static_cast<eAllocBucket>(bucket)) == mArena;
}
