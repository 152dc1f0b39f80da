#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/device/IRALIndexBuffer.h"

#include <vector>

class RALDeviceWii;

// 16-bit indices of the device's own, or caller data bound in their place.
class RALIndexBufferWii : public IRALIndexBuffer
{
public:
    explicit RALIndexBufferWii(RALDeviceWii& device) : mDevice(device) {}
    ~RALIndexBufferWii() override;

    bool createDynamic(unsigned int bytes) override;
    bool createStatic(unsigned int bytes, bool, bool) override { return createDynamic(bytes); }
    void release() override;
    bool isLost() const override { return mLost; }
    void setLost(bool lost) override { mLost = lost; }
    unsigned int getNumBytes() const override { return mNumBytes; }
    void bind() const override;
    // Null when the range lies outside the buffer.
    unsigned short* lock(unsigned int offset, unsigned int size, eBufferLockType type) override;
    unsigned short* lock(eBufferLockType type) override;
    void unlock() override;
    void onDeviceLost() override {}
    void onDeviceReset() override {}
    void bindExternal(void const* data, unsigned int count) override;

    // The bound indices and how many there are.
    unsigned short const* getData() const;
    unsigned int getNumIndices() const;

private:
    RALDeviceWii& mDevice;
    unsigned int mNumBytes = 0;
    bool mLost = false;
    void const* mpExternal = nullptr;
    unsigned int mExternalBytes = 0;
    unsigned short* mpLocked = nullptr;
    unsigned int mLockedSize = 0;
    std::vector<unsigned short, ZKAllocator<unsigned short, eAllocBucket(34)>> mIndices;
};
