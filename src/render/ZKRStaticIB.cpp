/*
 * Gives access to a range of 16-bit indices in a device buffer, which is looked up by handle on
 * each call.
 */
#include "render/ZKRStaticIB.h"

ZKRStaticIB::ZKRStaticIB(ZKRBufferManager& manager, unsigned int count, ZKRBufferManager::Handle handle,
                         unsigned int offset)
    : mManager(manager), mCount(count), mHandle(handle), mOffset(offset)
{
}

ZKRStaticIB::~ZKRStaticIB()
{
    mManager.releaseHardwareIB(mHandle);
}

unsigned short* ZKRStaticIB::lockPrivate(unsigned int first, unsigned int count, eBufferLockType type)
{
    IRALIndexBuffer* buffer = mManager.getHardwareIB(mHandle);
    // Subtracting only once first > mCount is ruled out keeps the range test from wrapping around.
    if (count == 0 || buffer == nullptr || first > mCount || count > mCount - first)
    {
        return nullptr;
    }
    // Counted in bytes, two per index: offset 100, first 10 and count 6 lock 12 bytes at 120.
    return buffer->lock(mOffset + first * 2, count * 2, type);
}

void ZKRStaticIB::unlock()
{
    if (IRALIndexBuffer* buffer = mManager.getHardwareIB(mHandle))
    {
        buffer->unlock();
    }
}

bool ZKRStaticIB::bind() const
{
    IRALIndexBuffer const* buffer = mManager.getHardwareIB(mHandle);
    if (buffer != nullptr)
    {
        buffer->bind();
    }
    return buffer != nullptr;
}
