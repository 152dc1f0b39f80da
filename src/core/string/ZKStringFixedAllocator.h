#pragma once
#include "core/string/IZKStringAllocator.h"

// One buffer, given at construction, handed out whole to one string buffer at a time. A request it
// cannot hold gets null, so the string turns to the heap allocator instead of running past the
// buffer. Static strings keep such a buffer inside themselves, interned records right behind
// themselves.
class ZKStringFixedAllocator : public IZKStringAllocator
{
public:
    // capacity counts units of unitSize bytes.
    ZKStringFixedAllocator(void* buffer, unsigned int capacity, unsigned int unitSize)
        : mpBuffer(buffer), mCapacity(capacity), mUnitSize(unitSize)
    {
    }
    ZKStringFixedAllocator(ZKStringFixedAllocator const&) = delete;
    ZKStringFixedAllocator& operator=(ZKStringFixedAllocator const&) = delete;

    void* alloc(unsigned long& count, unsigned long unitSize) override;
    void dealloc(void* p) override;
    void resetAllMyMemory(void* p) override { dealloc(p); }

private:
    void* mpBuffer;
    unsigned int mCapacity;
    unsigned int mUnitSize;
    bool mInUse = false;
};
