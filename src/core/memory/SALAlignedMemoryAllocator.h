#pragma once
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/ZKMemory.h"

#include <cstdint>

// Gives blocks aligned to Alignment on top of the memory manager: the byte just before a block holds
// its distance (1 to Alignment) from the raw block.
template <class DistanceType, unsigned int Alignment>
class SALAlignedMemoryAllocator : public ISALMemoryAllocator
{
    static_assert(Alignment >= 1 && Alignment <= 255 && (Alignment & (Alignment - 1)) == 0);

public:
    void* allocate(unsigned long size, eAllocBucket bucket) override
    {
        if (size == 0)
        {
            size = 1;
        }
        // The console's sizes are 32-bit: a block whose size with its slack does not fit is refused.
        if (size > 0xFFFFFFFFul - (Alignment + 1))
        {
            return nullptr;
        }
        auto* raw = static_cast<unsigned char*>(zkAllocateMemory(size + Alignment + 1, bucket));
        if (raw == nullptr)
        {
            return nullptr;
        }
        auto const address = reinterpret_cast<std::uintptr_t>(raw);
        auto* aligned =
            reinterpret_cast<unsigned char*>((address + Alignment) & ~std::uintptr_t(Alignment - 1));
        aligned[-1] = static_cast<unsigned char>(aligned - raw);
        return aligned;
    }

    void deallocate(void* p) override
    {
        if (p == nullptr)
        {
            return;
        }
        auto* aligned = static_cast<unsigned char*>(p);
        zkDeallocateMemory(aligned - aligned[-1]);
    }

    int getArenaIndex(eAllocBucket) const override { return -1; }
    int checkPlatformMemoryIntegrity() const override { return 0; }
    void resetPeakMemory() override {}
    void endStartupPhase() override {}
};
