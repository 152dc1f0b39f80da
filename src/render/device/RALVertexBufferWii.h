#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/device/RALLockableVertexBuffer.h"

#include <vector>

// Vertex memory of the device's own, 32-byte aligned; or caller data bound in its place.
class RALVertexBufferWii : public RALLockableVertexBuffer
{
public:
    explicit RALVertexBufferWii(RALDeviceWii& device);
    ~RALVertexBufferWii() override;

    // size bytes and 32 spare.
    bool createDynamic(unsigned int size) override;
    bool createStatic(unsigned int size, bool, bool) override;
    void release() override;
    // Null when the range lies outside the buffer.
    void* lock(unsigned int offset, unsigned int size, eBufferLockType type) override;
    using RALLockableVertexBuffer::lock;
    void bindExternal(void const* data, unsigned int count, unsigned int stride) override;
    void const* getData() const override;
    unsigned int getSize() const override { return mSize; }

private:
    bool allocate(unsigned int size);

    unsigned char* mpData = nullptr;
    unsigned int mSize = 0;
    void const* mpExternal = nullptr;
};
