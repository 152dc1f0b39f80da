#pragma once
#include "core/memory/ISALMemoryAllocatorFactory.h"

// The console's memory allocator factory: 32-byte-aligned allocators.
class SALMemoryAllocatorFactoryWii : public ISALMemoryAllocatorFactory
{
public:
    // A new 32-byte-aligned allocator (bucket 60); the caller deletes it.
    ISALMemoryAllocator* createMemoryAllocator() const override;
};
