#pragma once
#include "render/device/IRALVertexBuffer.h"

class RALDeviceWii;

// What the console's vertex buffers share: the device and the range locked for writing, handed to
// the graphics processor at unlock.
class RALLockableVertexBuffer : public IRALVertexBuffer
{
public:
    explicit RALLockableVertexBuffer(RALDeviceWii& device) : mDevice(device) {}

    void release() override {}
    bool isLost() const override { return false; }
    void setLost(bool) override {}
    void setStreamSource(unsigned int stream, unsigned int stride) const override;
    void* lock(eBufferLockType type) override { return lock(0, getSize(), type); }
    using IRALVertexBuffer::lock;
    // Flushes the locked range from the data cache and invalidates the vertex cache.
    void unlock() override;
    void onDeviceLost() override {}
    void onDeviceReset() override {}
    void bindExternal(void const*, unsigned int, unsigned int) override {}

    // Bytes the buffer holds.
    virtual unsigned int getSize() const = 0;

protected:
    // Records a lock of size bytes at p and returns p.
    void* setLocked(unsigned char* p, unsigned int size);
    RALDeviceWii& getDevice() const { return mDevice; }

private:
    RALDeviceWii& mDevice;
    unsigned char* mpLocked = nullptr;
    unsigned int mLockedSize = 0;
};
