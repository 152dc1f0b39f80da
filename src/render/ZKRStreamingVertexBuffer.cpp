/*
 * Hands out ranges of one dynamic vertex buffer that layouts of different strides can share. The
 * cursor is kept in bytes, and each lock rounds it up to a multiple of its own stride so that the
 * start can be returned as a whole vertex index. The same stride must then be given to onBind, or
 * that index points at other bytes.
 */
#include "render/ZKRStreamingVertexBuffer.h"

#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALVertexBuffer.h"

#include <limits>

ZKRStreamingVertexBuffer* ZKRStreamingVertexBuffer::instance()
{
    return gR != nullptr ? gR->getStreamingVertexBuffer() : nullptr;
}

ZKRStreamingVertexBuffer::ZKRStreamingVertexBuffer(IRALDevice& device) : mDevice(device) {}

ZKRStreamingVertexBuffer::~ZKRStreamingVertexBuffer()
{
    deleteBuffer();
}

void ZKRStreamingVertexBuffer::setBufferSize(int bytes)
{
    if (bytes == mSize || bytes < 0)
    {
        return;
    }
    deleteBuffer();
    mSize = bytes;
    createBuffer();
}

int ZKRStreamingVertexBuffer::onLock(int count, int stride, void*& out)
{
    out = nullptr;
    // The division checks that count * stride fits an int before it is computed; stride has to be
    // tested first, as it is the divisor.
    if (stride <= 0 || count < 0 || count > std::numeric_limits<int>::max() / stride)
    {
        return -1;
    }
    // Rounds the cursor up to the next multiple of stride: cursor 100 and stride 32 give 131 / 32
    // * 32 = 128, returned below as vertex 4.
    long long const aligned = (static_cast<long long>(mCursor) + stride - 1) / stride * stride;
    int const bytes = count * stride;
    // A request larger than the whole buffer makes the buffer exactly that large; the range then
    // has to start at 0.
    if (bytes > mSize)
    {
        deleteBuffer();
        mSize = bytes;
    }
    if (mpBuffer == nullptr && !createBuffer())
    {
        return -1;
    }
    int const cursor = aligned + bytes > mSize ? 0 : static_cast<int>(aligned);
    out = mpBuffer->lock(static_cast<unsigned int>(cursor), static_cast<unsigned int>(bytes),
                         cursor == 0 ? kBufferLock_Discard : kBufferLock_NoOverwrite);
    if (out == nullptr)
    {
        return -1;
    }
    // The cursor moves only once the lock has succeeded, so a failed request uses up no room.
    mCursor = cursor + bytes;
    return cursor / stride;
}

void ZKRStreamingVertexBuffer::onUnlock()
{
    if (mpBuffer != nullptr)
    {
        mpBuffer->unlock();
    }
}

void ZKRStreamingVertexBuffer::onBind(unsigned long stride)
{
    if (mpBuffer != nullptr)
    {
        mpBuffer->setStreamSource(0, static_cast<unsigned int>(stride));
    }
}

void ZKRStreamingVertexBuffer::onDeviceLost()
{
    deleteBuffer();
}

void ZKRStreamingVertexBuffer::onDeviceReset()
{
    createBuffer();
}

void ZKRStreamingVertexBuffer::shutdown()
{
    deleteBuffer();
}

bool ZKRStreamingVertexBuffer::createBuffer()
{
    // Releasing first prevents a leak when a buffer already exists, and puts the cursor at 0 to
    // match the empty new one.
    deleteBuffer();
    mpBuffer = mDevice.createVertexBuffer();
    if (mpBuffer != nullptr && !mpBuffer->createDynamic(static_cast<unsigned int>(mSize)))
    {
        deleteBuffer();
    }
    return mpBuffer != nullptr;
}

void ZKRStreamingVertexBuffer::deleteBuffer()
{
    delete mpBuffer;
    mpBuffer = nullptr;
    mCursor = 0;
}
