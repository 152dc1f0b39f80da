/*
 * Keeps device buffers in two pools, one for vertices and one for indices, and hands out wrapper
 * objects that know their buffer only by its pool handle. Creation goes from the device to a pool
 * and then to the wrapper, and each step undoes the earlier ones if it fails. Lookups and releases
 * go through the handle, while device loss and reset are passed on to every buffer still in the
 * pools.
 */
#include "render/ZKRBufferManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"

namespace
{
// The handle is checked before the pool is read, so one out of range, such as kNoHandle, gives
// null.
template <class Pool> auto* slot(Pool const& pool, ZKRBufferManager::Handle handle)
{
    return pool.isValidIndex(handle) ? pool.get(handle) : nullptr;
}

// Released handles leave empty slots among the live ones, so the whole slot range is walked and
// the nulls are skipped.
template <class Pool, class Visit> void forEachLive(Pool const& pool, Visit visit)
{
    for (unsigned int i = 0; i < pool.getNumSlots(); ++i)
    {
        if (pool.get(i) != nullptr)
        {
            visit(*pool.get(i));
        }
    }
}

// A device buffer of bytes made static, or null (nothing kept) when it cannot be had.
template <class Buffer> Buffer* createStatic(Buffer* buffer, unsigned long long bytes, bool managed)
{
    // The size arrives in 64 bits and is refused if it does not fit in 32. For example,
    // 200,000,000 vertices of 32 bytes are 6,400,000,000 bytes, which would otherwise wrap to
    // 2,105,032,704. A null buffer passes straight through as null.
    if (buffer != nullptr &&
        (bytes > ~0u || !buffer->createStatic(static_cast<unsigned int>(bytes), true, managed)))
    {
        delete buffer;
        return nullptr;
    }
    return buffer;
}
} // namespace

ZKRBufferManager::ZKRBufferManager(IRALDevice& device) : mDevice(device) {}

ZKRBufferManager::~ZKRBufferManager()
{
    mVertexBuffers.discardAll();
    mIndexBuffers.discardAll();
}

ZKRStaticVB* ZKRBufferManager::createStaticVB(ZKRVertexDescription const& description, unsigned int count,
                                              bool managed)
{
    // One factor is widened before multiplying; widening the product afterwards would be too late
    // to catch an overflow.
    unsigned long long const bytes = static_cast<unsigned long long>(count) * description.getVertexSize();
    // A count of 0 is settled before the device is asked for anything.
    IRALVertexBuffer* buffer =
        count == 0 ? nullptr : createStatic(mDevice.createVertexBuffer(), bytes, managed);
    if (buffer == nullptr)
    {
        return nullptr;
    }
    Handle const handle = mVertexBuffers.save(buffer);
    auto* vb = new (eAllocBucket(41)) ZKRStaticVB(*this, description, count, handle, 0);
    if (vb == nullptr)
    {
        // Without a wrapper nobody would know the handle, so the buffer is given back at once
        // instead of staying in the pool.
        releaseHardwareVB(handle);
    }
    return vb;
}

// Follows the same steps as createStaticVB, with a fixed 2 bytes per index.
ZKRStaticIB* ZKRBufferManager::createStaticIB(unsigned int count, bool managed)
{
    unsigned long long const bytes = static_cast<unsigned long long>(count) * sizeof(unsigned short);
    IRALIndexBuffer* buffer =
        count == 0 ? nullptr : createStatic(mDevice.createIndexBuffer(), bytes, managed);
    if (buffer == nullptr)
    {
        return nullptr;
    }
    Handle const handle = mIndexBuffers.save(buffer);
    auto* ib = new (eAllocBucket(41)) ZKRStaticIB(*this, count, handle, 0);
    if (ib == nullptr)
    {
        releaseHardwareIB(handle);
    }
    return ib;
}

IRALVertexBuffer* ZKRBufferManager::getHardwareVB(Handle handle) const
{
    return slot(mVertexBuffers, handle);
}

IRALIndexBuffer* ZKRBufferManager::getHardwareIB(Handle handle) const
{
    return slot(mIndexBuffers, handle);
}

void ZKRBufferManager::releaseHardwareVB(Handle handle)
{
    mVertexBuffers.discard(handle, true);
}

void ZKRBufferManager::releaseHardwareIB(Handle handle)
{
    mIndexBuffers.discard(handle, true);
}

// The buffer objects stay in their slots through loss and reset, so handles held by the wrappers
// remain valid.
void ZKRBufferManager::onDeviceLost()
{
    forEachLive(mVertexBuffers, [](IRALVertexBuffer& buffer) { buffer.onDeviceLost(); });
    forEachLive(mIndexBuffers, [](IRALIndexBuffer& buffer) { buffer.onDeviceLost(); });
}

void ZKRBufferManager::onDeviceReset()
{
    forEachLive(mVertexBuffers, [](IRALVertexBuffer& buffer) { buffer.onDeviceReset(); });
    forEachLive(mIndexBuffers, [](IRALIndexBuffer& buffer) { buffer.onDeviceReset(); });
}
