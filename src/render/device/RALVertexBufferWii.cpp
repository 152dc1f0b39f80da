/*
 * Holds vertex data either in a buffer of its own or, after bindExternal, at an address the caller
 * has to keep valid while it is drawn from. A new allocation frees the old buffer first, so a
 * failed one leaves the object empty. lock switches getData back to the object's own buffer.
 */
#include "render/device/RALVertexBufferWii.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/RALDeviceWii.h"

#include "console/GX.h"
#include "console/OS.h"

namespace
{
constexpr eAllocBucket kVertexBucket = eAllocBucket(34);
SALMemoryAllocator32BWii sVertexAllocator;
} // namespace

RALVertexBufferWii::RALVertexBufferWii(RALDeviceWii& device) : RALLockableVertexBuffer(device) {}

RALVertexBufferWii::~RALVertexBufferWii()
{
    release();
}

bool RALVertexBufferWii::createDynamic(unsigned int size)
{
    // The check keeps size + 32 from wrapping round to a tiny allocation.
    return size <= ~0u - 32 && allocate(size + 32);
}

bool RALVertexBufferWii::createStatic(unsigned int size, bool, bool)
{
    return allocate(size);
}

void RALVertexBufferWii::release()
{
    unlock();
    sVertexAllocator.deallocate(mpData);
    mpData = nullptr;
    mSize = 0;
}

bool RALVertexBufferWii::allocate(unsigned int size)
{
    release();
    mpData = static_cast<unsigned char*>(sVertexAllocator.allocate(size, kVertexBucket));
    mSize = mpData != nullptr ? size : 0;
    return mpData != nullptr;
}

void* RALVertexBufferWii::lock(unsigned int offset, unsigned int size, eBufferLockType)
{
    mpExternal = nullptr;
    // Subtracting avoids an overflow in offset + size: with mSize 100 and offset 40, 60 bytes fit
    // and 61 do not.
    bool const inside = mpData != nullptr && offset <= mSize && size <= mSize - offset;
    return setLocked(inside ? mpData + offset : nullptr, size);
}

void RALVertexBufferWii::bindExternal(void const* data, unsigned int count, unsigned int stride)
{
    mpExternal = data;
    GXFlush();
    DCFlushRangeNoSync(const_cast<void*>(data), count * stride);
    GXInvalidateVtxCache();
    getDevice().setStreamSource(0, 0, this);
}

void const* RALVertexBufferWii::getData() const
{
    return mpExternal != nullptr ? mpExternal : mpData;
}
