#pragma once
#include "render/device/eBufferLockType.h"

// Vertex memory of the device.
class IRALVertexBuffer
{
public:
    virtual ~IRALVertexBuffer() = default;
    // Room for size bytes that are rewritten often.
    virtual bool createDynamic(unsigned int size) = 0;
    // Room for size bytes written once.
    virtual bool createStatic(unsigned int size, bool writeOnly, bool managed) = 0;
    virtual void release() = 0;
    virtual bool isLost() const = 0;
    virtual void setLost(bool lost) = 0;
    // Makes this buffer the device's vertex source, stride bytes a vertex.
    virtual void setStreamSource(unsigned int stream, unsigned int stride) const = 0;
    // Writable memory for size bytes from offset; null when there is none.
    virtual void* lock(unsigned int offset, unsigned int size, eBufferLockType type) = 0;
    virtual void* lock(eBufferLockType type) = 0;
    // Hands what was written since the lock to the device.
    virtual void unlock() = 0;
    virtual void onDeviceLost() = 0;
    virtual void onDeviceReset() = 0;
    // Draws from count vertices of stride bytes at caller-owned data instead of the buffer's own.
    virtual void bindExternal(void const* data, unsigned int count, unsigned int stride) = 0;
    virtual void const* getData() const = 0;
};
