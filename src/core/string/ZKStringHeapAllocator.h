#pragma once
#include "core/string/IZKStringAllocator.h"

// The default string allocator: six pools of fixed-size blocks, sized for the game's working set
// of strings, so that short strings never reach the memory manager. A request goes to the
// smallest pool whose blocks are large enough and which still has one, else to the memory manager
// (bucket 58). Not locked: strings live on the main thread.
class ZKStringHeapAllocator : public IZKStringAllocator
{
public:
    static constexpr int kNumPools = 6;
    static constexpr unsigned long kMaxPooledBytes = 128;

    // The process-wide allocator, made on first use and never destroyed.
    static ZKStringHeapAllocator& sInstance();

    // Takes the blocks of every pool from the memory manager; a pool it could not get stays empty.
    ZKStringHeapAllocator();
    ~ZKStringHeapAllocator() override;
    ZKStringHeapAllocator(ZKStringHeapAllocator const&) = delete;
    ZKStringHeapAllocator& operator=(ZKStringHeapAllocator const&) = delete;

    void* alloc(unsigned long& count, unsigned long unitSize) override;
    void dealloc(void* p) override;
    void resetAllMyMemory(void* p) override { dealloc(p); }

    unsigned int getBlockSize(int pool) const { return mPools[pool].blockSize; }
    unsigned int getFreeCount(int pool) const { return mPools[pool].freeCount; }

private:
    // Free blocks are chained by index, stored in the block, so no block needs pointer alignment.
    struct Pool
    {
        static constexpr unsigned int kNoBlock = 0xFFFFFFFF;

        unsigned char* storage = nullptr;
        unsigned int blockSize = 0;
        unsigned int blockCount = 0;
        unsigned int freeHead = kNoBlock;
        unsigned int freeCount = 0;

        bool holds(void const* p) const;
        void* pop();
        void push(void* p);
    };

    Pool mPools[kNumPools];
};
