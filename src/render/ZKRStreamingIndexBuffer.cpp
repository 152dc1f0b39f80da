/*
 * Hands out ranges of one dynamic index buffer: a caller locks a range, fills it, unlocks, binds
 * and draws from the returned first index. mCursor is the end of the last range and returns to 0
 * whenever the device buffer is released. Losing the device drops the buffer but keeps the
 * capacity, so a reset or the next lock can create it again.
 */
#include "render/ZKRStreamingIndexBuffer.h"

#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALIndexBuffer.h"

#include <limits>

ZKRStreamingIndexBuffer* ZKRStreamingIndexBuffer::instance()
{
    return gR != nullptr ? gR->getStreamingIndexBuffer() : nullptr;
}

ZKRStreamingIndexBuffer::ZKRStreamingIndexBuffer(IRALDevice& device) : mDevice(device) {}

ZKRStreamingIndexBuffer::~ZKRStreamingIndexBuffer()
{
    releaseBuffer();
}

void ZKRStreamingIndexBuffer::setNumIndices(int count)
{
    if (count == mCapacity || count < 0)
    {
        return;
    }
    releaseBuffer();
    mCapacity = count;
    // If this fails, mpBuffer stays null and the next onLock tries again with the new capacity.
    createBuffer();
}

int ZKRStreamingIndexBuffer::onLock(int count, unsigned short*& out)
{
    out = nullptr;
    // An index takes two bytes, so the limit keeps the byte count within an int.
    if (count <= 0 || count > std::numeric_limits<int>::max() / 2)
    {
        return -1;
    }
    if (count > mCapacity)
    {
        // Growing replaces the device buffer, so the contents of ranges handed out earlier are
        // lost.
        releaseBuffer();
        mCapacity = count;
    }
    if (mpBuffer == nullptr && !createBuffer())
    {
        return -1;
    }
    // With capacity 65535 and cursor 65000, a request for 1000 would end at 66000, so it starts
    // again at 0 and leaves the cursor at 1000.
    if (static_cast<long long>(mCursor) + count > mCapacity)
    {
        mCursor = 0;
    }
    // Past 0 the range begins where the previous one ended, which is what lets the lock promise
    // not to overwrite earlier indices.
    out = mpBuffer->lock(static_cast<unsigned int>(mCursor) * 2, static_cast<unsigned int>(count) * 2,
                         mCursor == 0 ? kBufferLock_Discard : kBufferLock_NoOverwrite);
    if (out == nullptr)
    {
        return -1;
    }
    int const first = mCursor;
    mCursor += count;
    return first;
}

void ZKRStreamingIndexBuffer::onUnlock()
{
    if (mpBuffer != nullptr)
    {
        mpBuffer->unlock();
    }
}

void ZKRStreamingIndexBuffer::onBind()
{
    if (mpBuffer != nullptr)
    {
        mpBuffer->bind();
    }
}

void ZKRStreamingIndexBuffer::onBindExternal(void const* data, unsigned int size)
{
    // External indices are bound through the device buffer object too, so one must exist even if
    // its own storage goes unused.
    if (mpBuffer != nullptr || createBuffer())
    {
        mpBuffer->bindExternal(data, size);
    }
}

bool ZKRStreamingIndexBuffer::releaseBuffer()
{
    delete mpBuffer;
    mpBuffer = nullptr;
    mCursor = 0;
    return true;
}

void ZKRStreamingIndexBuffer::onDeviceLost()
{
    releaseBuffer();
}

void ZKRStreamingIndexBuffer::onDeviceReset()
{
    createBuffer();
}

void ZKRStreamingIndexBuffer::shutdown()
{
    releaseBuffer();
}

bool ZKRStreamingIndexBuffer::createBuffer()
{
    releaseBuffer();
    mpBuffer = mDevice.createIndexBuffer();
    if (mpBuffer != nullptr && !mpBuffer->createDynamic(static_cast<unsigned int>(mCapacity) * 2))
    {
        releaseBuffer();
    }
    return mpBuffer != nullptr;
}
