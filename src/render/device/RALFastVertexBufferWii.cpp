/*
 * Hands out ranges of the caller's memory through the lockable buffer's bookkeeping.
 */
#include "render/device/RALFastVertexBufferWii.h"

RALFastVertexBufferWii::RALFastVertexBufferWii(RALDeviceWii& device, void* memory, unsigned int size)
    : RALLockableVertexBuffer(device), mpMemory(static_cast<unsigned char*>(memory)), mSize(size)
{
}

void* RALFastVertexBufferWii::lock(unsigned int offset, unsigned int size, eBufferLockType)
{
    // Subtracting avoids overflow in offset + size: with 100 bytes, offset 60 allows 40.
    bool const inside = mpMemory != nullptr && offset <= mSize && size <= mSize - offset;
    return setLocked(inside ? mpMemory + offset : nullptr, size);
}
