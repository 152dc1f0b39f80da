/*
 * Tracks one locked range of vertex memory and, at unlock, makes the written bytes visible to the
 * graphics processor.
 */
#include "render/device/RALLockableVertexBuffer.h"

#include "render/device/RALDeviceWii.h"

#include "console/GX.h"
#include "console/OS.h"

void RALLockableVertexBuffer::setStreamSource(unsigned int stream, unsigned int) const
{
    mDevice.setStreamSource(stream, 0, this);
}

void RALLockableVertexBuffer::unlock()
{
    if (mpLocked == nullptr)
    {
        return;
    }
    GXFlush();
    DCFlushRangeNoSync(mpLocked, mLockedSize);
    // Must follow the data-cache flush, or old vertices could be fetched again from memory.
    GXInvalidateVtxCache();
    mpLocked = nullptr;
    mLockedSize = 0;
}

void* RALLockableVertexBuffer::setLocked(unsigned char* p, unsigned int size)
{
    mpLocked = p;
    mLockedSize = p != nullptr ? size : 0;
    return p;
}
