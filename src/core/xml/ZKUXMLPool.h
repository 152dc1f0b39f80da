#pragma once
#include "core/memory/ZKMemory.h"
#include "core/xml/IZKUXMLAllocator.h"

#include <cstddef>
#include <functional>

// Count blocks of BlockSize bytes inside the object, chained into a free list in address order; a
// freed block is reused first. When every block is in use, blocks come from the memory manager
// (XML bucket) and go back there, so a file larger than the pool still loads. Counts the blocks
// handed out, from either source, and the highest number at once.
template <std::size_t BlockSize, unsigned int Count> class ZKUXMLPool
{
public:
    ZKUXMLPool() : mpFree(mBlocks), mNumInUse(0), mHighWaterMark(0)
    {
        for (unsigned int i = 0; i + 1 < Count; ++i)
        {
            mBlocks[i].next = &mBlocks[i + 1];
        }
        mBlocks[Count - 1].next = nullptr;
    }
    ZKUXMLPool(ZKUXMLPool const&) = delete;
    ZKUXMLPool& operator=(ZKUXMLPool const&) = delete;

    // Null only when the pool is empty and the memory manager has nothing either.
    void* allocate()
    {
        void* p = mpFree;
        if (p != nullptr)
        {
            mpFree = mpFree->next;
        }
        else
        {
            p = zkAllocateMemory(BlockSize, kAllocBucketXML);
            if (p == nullptr)
            {
                return nullptr;
            }
        }
        if (++mNumInUse > mHighWaterMark)
        {
            mHighWaterMark = mNumInUse;
        }
        return p;
    }
    // Null is ignored.
    void deallocate(void* p)
    {
        if (p == nullptr)
        {
            return;
        }
        --mNumInUse;
        std::less<void const*> const before;
        if (!before(p, mBlocks) && before(p, mBlocks + Count))
        {
            Block* const block = static_cast<Block*>(p);
            block->next = mpFree;
            mpFree = block;
        }
        else
        {
            zkDeallocateMemory(p);
        }
    }

    unsigned int getNumInUse() const { return mNumInUse; }
    unsigned int getHighWaterMark() const { return mHighWaterMark; }
    static constexpr unsigned int getCapacity() { return Count; }

private:
    union Block
    {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[BlockSize];
    };

    Block mBlocks[Count];
    Block* mpFree;
    unsigned int mNumInUse;
    unsigned int mHighWaterMark;
};
