#pragma once
#include "core/memory/SALAlignedMemoryAllocator.h"
#include "core/memory/ZKAllocator.h"
#include "core/memory/eAllocBucket.h"
#include "physkit/hkPoolMemory.h"

#include <functional>
#include <map>

// The kit's pool memory on the engine's buckets: each chunk comes 32-byte aligned from the bucket
// its kit memory class maps to, so kit memory shows in the bucket reports. A class not in the table
// is served from bucket 0 (and remembered so).
class ZKHavokPoolMemoryManager : public hkPoolMemory
{
public:
    static constexpr eAllocBucket kAllocBucketMap = static_cast<eAllocBucket>(16);
    static constexpr eAllocBucket kAllocBucketObject = static_cast<eAllocBucket>(17);
    static constexpr eAllocBucket kAllocBucketUnlisted = static_cast<eAllocBucket>(0);

    ZKHavokPoolMemoryManager();

    void* allocateChunk(int nbytes, int memoryClass) override;
    void deallocateChunk(void* p, int nbytes, int memoryClass) override;

    eAllocBucket bucketOf(int memoryClass);

    static void* operator new(std::size_t size);
    static void operator delete(void* p);

private:
    using ClassBuckets = std::map<int, eAllocBucket, std::less<>,
                                  ZKAllocator<std::pair<int const, eAllocBucket>, kAllocBucketMap>>;

    static inline SALAlignedMemoryAllocator<unsigned int, 32> smAlignedAllocatorForNewDelete;

    SALAlignedMemoryAllocator<unsigned int, 32> mAllocator;
    ClassBuckets mBuckets;
};
