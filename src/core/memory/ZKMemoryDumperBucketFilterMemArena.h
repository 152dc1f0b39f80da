#pragma once
#include "core/memory/IZKMemoryDumperBucketFilter.h"

// Applies to the buckets whose heap lies in one memory arena.
class ZKMemoryDumperBucketFilterMemArena : public IZKMemoryDumperBucketFilter
{
public:
    explicit ZKMemoryDumperBucketFilterMemArena(int arena) : mArena(arena) {}
    bool doesBucketApply(int bucket, ISALMemoryAllocator const& allocator) const override;

private:
    int mArena;
};
