/*
 * Keeps 16-bit indices in CPU memory for the graphics processor to read. A lock hands out a
 * pointer into the vector, and unlock flushes that range from the data cache. Caller data stands
 * in for the vector until the next lock, even one that fails.
 */
#include "render/device/RALIndexBufferWii.h"

#include "render/device/RALDeviceWii.h"

#include "console/GX.h"
#include "console/OS.h"

RALIndexBufferWii::~RALIndexBufferWii()
{
    release();
}

bool RALIndexBufferWii::createDynamic(unsigned int bytes)
{
    // An open lock points into the vector, so it must end before assign can move the storage.
    unlock();
    mNumBytes = bytes;
    mIndices.assign(bytes / 2, 0);
    return true;
}

void RALIndexBufferWii::release()
{
    unlock();
    mIndices.clear();
    mIndices.shrink_to_fit();
    mNumBytes = 0;
}

void RALIndexBufferWii::bind() const
{
    mDevice.bindIndexBuffer(this);
}

unsigned short* RALIndexBufferWii::lock(unsigned int offset, unsigned int size, eBufferLockType)
{
    mpExternal = nullptr;
    unsigned int const first = offset / 2;
    // With 100 indices, offset 180 and size 20 pass (first is 90, 10 remain) and size 22 fails.
    bool const inside = first <= mIndices.size() && size / 2 <= mIndices.size() - first && !mIndices.empty();
    mpLocked = inside ? mIndices.data() + first : nullptr;
    mLockedSize = inside ? size : 0;
    return mpLocked;
}

unsigned short* RALIndexBufferWii::lock(eBufferLockType type)
{
    return lock(0, mNumBytes, type);
}

void RALIndexBufferWii::unlock()
{
    if (mpLocked == nullptr)
    {
        return;
    }
    DCFlushRangeNoSync(mpLocked, mLockedSize);
    GXInvalidateVtxCache();
    mpLocked = nullptr;
    mLockedSize = 0;
}

void RALIndexBufferWii::bindExternal(void const* data, unsigned int count)
{
    mpExternal = data;
    mExternalBytes = count;
    mDevice.bindIndexBuffer(this);
}

unsigned short const* RALIndexBufferWii::getData() const
{
    return mpExternal != nullptr ? static_cast<unsigned short const*>(mpExternal) : mIndices.data();
}

unsigned int RALIndexBufferWii::getNumIndices() const
{
    // The external size is in bytes: 600 gives 300 indices.
    return (mpExternal != nullptr ? mExternalBytes : static_cast<unsigned int>(mIndices.size() * 2)) / 2;
}
