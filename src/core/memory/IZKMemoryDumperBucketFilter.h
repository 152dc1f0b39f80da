#pragma once

class ISALMemoryAllocator;

// Chooses the buckets one section of the memory report lists.
class IZKMemoryDumperBucketFilter
{
public:
    virtual ~IZKMemoryDumperBucketFilter() = default;
    virtual bool doesBucketApply(int bucket, ISALMemoryAllocator const& allocator) const = 0;
};
