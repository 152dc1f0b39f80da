#pragma once
#include "core/message/ZKUManagedPtrsPool.h"
#include "render/device/IRALIndexBuffer.h"
#include "render/device/IRALVertexBuffer.h"

class IRALDevice;
class ZKRStaticIB;
class ZKRStaticVB;
class ZKRVertexDescription;

// Creates and owns every static device buffer; owners name theirs by handle, so device buffers can
// be dropped and made again without touching them.
class ZKRBufferManager
{
public:
    using Handle = unsigned int;
    static constexpr Handle kNoHandle = ~0u;

    explicit ZKRBufferManager(IRALDevice& device);
    ZKRBufferManager(ZKRBufferManager const&) = delete;
    ZKRBufferManager& operator=(ZKRBufferManager const&) = delete;
    ~ZKRBufferManager();

    // A buffer of count vertices of the description; null for 0 vertices or when the device
    // cannot make one. The caller owns it.
    ZKRStaticVB* createStaticVB(ZKRVertexDescription const& description, unsigned int count, bool managed);
    // A buffer of count 16-bit indices; null as above.
    ZKRStaticIB* createStaticIB(unsigned int count, bool managed);

    // Null for a handle that names no buffer.
    IRALVertexBuffer* getHardwareVB(Handle handle) const;
    IRALIndexBuffer* getHardwareIB(Handle handle) const;
    // Deletes the buffer; its handle goes to the next buffer made.
    void releaseHardwareVB(Handle handle);
    void releaseHardwareIB(Handle handle);

    void onDeviceLost();
    void onDeviceReset();

    IRALDevice& getDevice() const { return mDevice; }

private:
    ZKUManagedPtrsPool<IRALVertexBuffer, eAllocBucket(43)> mVertexBuffers{true};
    ZKUManagedPtrsPool<IRALIndexBuffer, eAllocBucket(43)> mIndexBuffers{true};
    IRALDevice& mDevice;
};
