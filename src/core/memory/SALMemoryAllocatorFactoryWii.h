#pragma once

class ISALMemoryAllocator;

class SALMemoryAllocatorFactoryWii
{
public:
    // A new 32-byte-aligned allocator (bucket 60); the caller deletes it.
    static ISALMemoryAllocator* createMemoryAllocator();
};
