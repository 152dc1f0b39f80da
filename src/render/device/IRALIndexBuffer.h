#pragma once
#include "render/device/eBufferLockType.h"

// Memory of 16-bit indices of the device.
class IRALIndexBuffer
{
public:
    virtual ~IRALIndexBuffer() = default;
    virtual bool createDynamic(unsigned int bytes) = 0;
    virtual bool createStatic(unsigned int bytes, bool writeOnly, bool managed) = 0;
    virtual void release() = 0;
    virtual bool isLost() const = 0;
    virtual void setLost(bool lost) = 0;
    virtual unsigned int getNumBytes() const = 0;
    // Makes this the device's index buffer.
    virtual void bind() const = 0;
    // Writable indices for size bytes from offset; null when there are none.
    virtual unsigned short* lock(unsigned int offset, unsigned int size, eBufferLockType type) = 0;
    virtual unsigned short* lock(eBufferLockType type) = 0;
    virtual void unlock() = 0;
    virtual void onDeviceLost() = 0;
    virtual void onDeviceReset() = 0;
    // Binds caller-owned indices (count bytes) in place of the buffer's own.
    virtual void bindExternal(void const* data, unsigned int count) = 0;
};
