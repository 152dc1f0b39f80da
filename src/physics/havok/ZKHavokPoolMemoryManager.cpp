/*
 * Serves the kit's chunk requests from the engine's aligned allocator, charging each to the bucket
 * that a table filled in the constructor gives for its memory class. Allocation looks the class up
 * through bucketOf, while freeing needs only the pointer.
 */
#include "physics/havok/ZKHavokPoolMemoryManager.h"

#include <initializer_list>

ZKHavokPoolMemoryManager::ZKHavokPoolMemoryManager() : hkPoolMemory(16)
{
    struct ClassBucket
    {
        int memoryClass;
        int bucket;
    };
    for (ClassBucket const entry : {ClassBucket{1, 20},
                                    {21, 20},
                                    {5, 21},
                                    {23, 22},
                                    {24, 23},
                                    {4, 18},
                                    {26, 19},
                                    {27, 24},
                                    {2, 6},
                                    {53, 24}})
    {
        mBuckets.emplace(entry.memoryClass, static_cast<eAllocBucket>(entry.bucket));
    }
    for (int const memoryClass :
         {47, 33, 39, 34, 31, 50, 45, 13, 49, 22, 6, 57, 59, 9, 15, 14, 28, 44, 60, 52, 46, 61})
    {
        mBuckets.emplace(memoryClass, static_cast<eAllocBucket>(15));
    }
}

eAllocBucket ZKHavokPoolMemoryManager::bucketOf(int memoryClass)
{
    // A lookup can write to the map: try_emplace leaves a known class alone and stores bucket 0
    // for a new one. Class 5 gives 21; class 3 gives 0 and is added.
    return mBuckets.try_emplace(memoryClass, kAllocBucketUnlisted).first->second;
}

void* ZKHavokPoolMemoryManager::allocateChunk(int nbytes, int memoryClass)
{
    // A negative count would turn huge as an unsigned long, so -8 asks for 0 bytes.
    return mAllocator.allocate(static_cast<unsigned long>(nbytes > 0 ? nbytes : 0), bucketOf(memoryClass));
}

void ZKHavokPoolMemoryManager::deallocateChunk(void* p, int, int)
{
    mAllocator.deallocate(p);
}

void* ZKHavokPoolMemoryManager::operator new(std::size_t size)
{
    return smAlignedAllocatorForNewDelete.allocate(size, kAllocBucketObject);
}

void ZKHavokPoolMemoryManager::operator delete(void* p)
{
    smAlignedAllocatorForNewDelete.deallocate(p);
}
