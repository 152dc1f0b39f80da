#pragma once
#include "render/ZKRBufferManager.h"

class ZKRVertexDescription;

// A static vertex buffer named by its handle in the buffer manager; the description's vertex size
// is the stride. Deleting it deletes the device buffer.
class ZKRStaticVB
{
public:
    ZKRStaticVB(ZKRBufferManager& manager, ZKRVertexDescription const& description, unsigned int count,
                ZKRBufferManager::Handle handle, unsigned int offset);
    ZKRStaticVB(ZKRStaticVB const&) = delete;
    ZKRStaticVB& operator=(ZKRStaticVB const&) = delete;
    ~ZKRStaticVB();

    // Writable memory of count vertices from first; null for 0 vertices or without a device buffer.
    void* lockPrivate(unsigned int first, unsigned int count, eBufferLockType type);
    void unlock();
    // Makes the buffer the device's stream 0 and binds the description; false when either is
    // missing.
    bool bind() const;

    unsigned int getNumVertices() const { return mCount; }
    ZKRVertexDescription const& getDescription() const { return mDescription; }
    ZKRBufferManager::Handle getHandle() const { return mHandle; }

private:
    ZKRBufferManager& mManager;
    unsigned int mCount;
    ZKRVertexDescription const& mDescription;
    ZKRBufferManager::Handle mHandle;
    unsigned int mOffset;
};
