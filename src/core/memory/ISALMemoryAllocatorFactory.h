#pragma once

class ISALMemoryAllocator;

// Makes the platform's memory allocator for services that take their memory through one (the
// renderer's textures and buffers).
class ISALMemoryAllocatorFactory
{
public:
    virtual ~ISALMemoryAllocatorFactory() = default;
    // The caller deletes it; null when there is no memory.
    virtual ISALMemoryAllocator* createMemoryAllocator() const = 0;
};
