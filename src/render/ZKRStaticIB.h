#pragma once
#include "render/ZKRBufferManager.h"

// A static buffer of 16-bit indices named by its handle in the buffer manager. Deleting it deletes
// the device buffer.
class ZKRStaticIB
{
public:
    ZKRStaticIB(ZKRBufferManager& manager, unsigned int count, ZKRBufferManager::Handle handle,
                unsigned int offset);
    ZKRStaticIB(ZKRStaticIB const&) = delete;
    ZKRStaticIB& operator=(ZKRStaticIB const&) = delete;
    ~ZKRStaticIB();

    // Writable indices of count from first; null for 0 indices or without a device buffer.
    unsigned short* lockPrivate(unsigned int first, unsigned int count, eBufferLockType type);
    void unlock();
    // Makes the buffer the device's index buffer; false without one.
    bool bind() const;

    unsigned int getNumIndices() const { return mCount; }
    ZKRBufferManager::Handle getHandle() const { return mHandle; }

private:
    ZKRBufferManager& mManager;
    unsigned int mCount;
    ZKRBufferManager::Handle mHandle;
    unsigned int mOffset;
};
