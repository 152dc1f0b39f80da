#pragma once
// Graphics memory for a render device under test: it gives up after a number of blocks and records
// the sizes asked for.
#include "core/memory/ISALMemoryAllocator.h"

#include <cstdlib>
#include <vector>

class CountingGraphicsMemory : public ISALMemoryAllocator
{
public:
    explicit CountingGraphicsMemory(int blocks) : mBlocksLeft(blocks) {}
    void* allocate(unsigned long size, eAllocBucket) override
    {
        if (mBlocksLeft-- <= 0)
        {
            return nullptr;
        }
        sizes.push_back(size);
        return std::aligned_alloc(32, (size + 31) / 32 * 32);
    }
    void deallocate(void* p) override { std::free(p); }
    int getArenaIndex(eAllocBucket) const override { return -1; }
    int checkPlatformMemoryIntegrity() const override { return 0; }
    void resetPeakMemory() override {}
    void endStartupPhase() override {}

    std::vector<unsigned long> sizes;

private:
    int mBlocksLeft;
};
