/*
 * Reaches a range of vertices inside a hardware buffer held by the manager. Locking, unlocking and
 * binding look the buffer up by handle at each call instead of keeping a pointer. The manager and
 * the description are held by reference, so both must outlive this object.
 */
#include "render/ZKRStaticVB.h"

#include "render/ZKRVertexDescription.h"

ZKRStaticVB::ZKRStaticVB(ZKRBufferManager& manager, ZKRVertexDescription const& description,
                         unsigned int count, ZKRBufferManager::Handle handle, unsigned int offset)
    : mManager(manager), mCount(count), mDescription(description), mHandle(handle), mOffset(offset)
{
}

ZKRStaticVB::~ZKRStaticVB()
{
    mManager.releaseHardwareVB(mHandle);
}

void* ZKRStaticVB::lockPrivate(unsigned int first, unsigned int count, eBufferLockType type)
{
    IRALVertexBuffer* buffer = mManager.getHardwareVB(mHandle);
    unsigned int const stride = mDescription.getVertexSize();
    // Testing first against mCount beforehand keeps mCount - first from wrapping. With 100
    // vertices, first 90 and count 20, 20 > 10 gives null.
    if (count == 0 || buffer == nullptr || first > mCount || count > mCount - first)
    {
        return nullptr;
    }
    return buffer->lock(mOffset + first * stride, count * stride, type);
}

void ZKRStaticVB::unlock()
{
    if (IRALVertexBuffer* buffer = mManager.getHardwareVB(mHandle))
    {
        buffer->unlock();
    }
}

bool ZKRStaticVB::bind() const
{
    IRALVertexBuffer const* buffer = mManager.getHardwareVB(mHandle);
    if (buffer == nullptr)
    {
        return false;
    }
    buffer->setStreamSource(0, mDescription.getVertexSize());
    return mDescription.bind(mManager.getDevice());
}
