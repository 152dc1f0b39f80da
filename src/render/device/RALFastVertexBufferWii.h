#pragma once
#include "render/device/RALLockableVertexBuffer.h"

// A vertex buffer over the caller's memory, which it neither sizes nor frees.
class RALFastVertexBufferWii : public RALLockableVertexBuffer
{
public:
    RALFastVertexBufferWii(RALDeviceWii& device, void* memory, unsigned int size);

    // The memory is the caller's: neither can be made.
    bool createDynamic(unsigned int) override { return false; }
    bool createStatic(unsigned int, bool, bool) override { return false; }
    // Null when the range lies outside the memory.
    void* lock(unsigned int offset, unsigned int size, eBufferLockType type) override;
    using RALLockableVertexBuffer::lock;
    void const* getData() const override { return mpMemory; }
    unsigned int getSize() const override { return mSize; }

private:
    unsigned char* mpMemory;
    unsigned int mSize;
};
