#pragma once
#include "core/memory/ZKMemory.h"
#include "core/xml/IZKUXMLAllocator.h"

#include <cstddef>

// Count blocks of BlockSize bytes inside the object, chained into a free list in address order; a
// freed block is reused first. When every block is in use, further blocks come from the memory
// manager (XML bucket) a chunk at a time, so a file larger than the pool still loads without one
// memory-manager call per node; the chunks go back there once the pool has no block in use. Counts
// the blocks handed out, from either source, and the highest number at once.
template <std::size_t BlockSize, unsigned int Count> class ZKUXMLPool
{
public:
    // Blocks in each chunk taken from the memory manager.
    static constexpr unsigned int kChunkBlocks = 256;

    ZKUXMLPool() { chainFixedBlocks(); }
    ~ZKUXMLPool() { releaseChunks(); }
    ZKUXMLPool(ZKUXMLPool const&) = delete;
    ZKUXMLPool& operator=(ZKUXMLPool const&) = delete;

    // Null only when the pool is empty and the memory manager has nothing either.
    void* allocate()
    {
        if (mpFree == nullptr && !addChunk())
        {
            return nullptr;
        }
        Block* const block = mpFree;
        mpFree = block->next;
        ++mNumInUse;
        mHighWaterMark = mNumInUse > mHighWaterMark ? mNumInUse : mHighWaterMark;
        return block;
    }
    // Null is ignored.
    void deallocate(void* p)
    {
        if (p == nullptr)
        {
            return;
        }
        Block* const block = static_cast<Block*>(p);
        block->next = mpFree;
        mpFree = block;
        if (--mNumInUse == 0 && mpChunks != nullptr)
        {
            releaseChunks();
            chainFixedBlocks();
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
    struct Chunk
    {
        Chunk* next;
        Block blocks[kChunkBlocks];
    };

    // The free list holds the fixed blocks alone, in address order.
    void chainFixedBlocks()
    {
        for (unsigned int i = 0; i + 1 < Count; ++i)
        {
            mBlocks[i].next = &mBlocks[i + 1];
        }
        mBlocks[Count - 1].next = nullptr;
        mpFree = mBlocks;
    }

    bool addChunk()
    {
        auto* const chunk = static_cast<Chunk*>(zkAllocateMemory(sizeof(Chunk), kAllocBucketXML));
        if (chunk == nullptr)
        {
            return false;
        }
        chunk->next = mpChunks;
        mpChunks = chunk;
        for (unsigned int i = 0; i + 1 < kChunkBlocks; ++i)
        {
            chunk->blocks[i].next = &chunk->blocks[i + 1];
        }
        chunk->blocks[kChunkBlocks - 1].next = nullptr;
        mpFree = chunk->blocks;
        return true;
    }

    void releaseChunks()
    {
        while (mpChunks != nullptr)
        {
            Chunk* const next = mpChunks->next;
            zkDeallocateMemory(mpChunks);
            mpChunks = next;
        }
    }

    Block mBlocks[Count];
    Block* mpFree = nullptr;
    Chunk* mpChunks = nullptr;
    unsigned int mNumInUse = 0;
    unsigned int mHighWaterMark = 0;
};
