/*
 * Builds a mesh's vertex and index buffers and draws them as a triangle list, from a recorded
 * display list when there is one. Callers fill the buffers between lock and unlock; processChanges
 * then records through the one shared temporary buffer and keeps a copy of just the recorded size.
 * To draw, prepare binds the buffers and the vertex description, and submit replays the list or
 * sends the indices directly. Recording needs the temporary buffer to be acquired beforehand;
 * without it the mesh still draws.
 */
#include "render/device/RALMeshWii.h"

#include "render/device/IRALIndexBuffer.h"
#include "render/device/IRALVertexBuffer.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALVertexDescriptionWii.h"

#include "console/GX.h"
#include "console/OS.h"

#include <cstring>

namespace
{
constexpr eAllocBucket kListBucket = eAllocBucket(34);
SALMemoryAllocator32BWii sTempBufferAllocator;

// Takes ownership of buffer: when creation fails it is deleted and null comes back. The size is
// 64-bit so that a product too large for the 32-bit parameter is refused, not wrapped: 70000
// vertices of 65535 bytes make 4587450000, above the limit of 4294967295.
template <class Buffer> Buffer* sized(Buffer* buffer, unsigned long long bytes, bool isStatic)
{
    bool const made = buffer != nullptr && bytes <= ~0u &&
                      (isStatic ? buffer->createStatic(static_cast<unsigned int>(bytes), true, true)
                                : buffer->createDynamic(static_cast<unsigned int>(bytes)));
    if (!made)
    {
        delete buffer;
        return nullptr;
    }
    return buffer;
}
} // namespace

void RALMeshWii::acquireTempDisplayListBuffer()
{
    if (sTempDisplayListBufferUsers++ == 0)
    {
        spTempDisplayListBuffer = sTempBufferAllocator.allocate(sTempDisplayListBufferSize, kListBucket);
    }
}

void RALMeshWii::releaseTempDisplayListBuffer()
{
    // The first test keeps a surplus release from wrapping the unsigned count.
    if (sTempDisplayListBufferUsers > 0 && --sTempDisplayListBufferUsers == 0)
    {
        sTempBufferAllocator.deallocate(spTempDisplayListBuffer);
        spTempDisplayListBuffer = nullptr;
    }
}

RALMeshWii::RALMeshWii(RALDeviceWii& device, unsigned int numVertices, unsigned int numIndices,
                       RALVertexDescriptionWii const* description, unsigned short vertexSize, bool isStatic,
                       void* data)
    : mpDescription(description), mDevice(device), mNumVertices(numVertices), mNumIndices(numIndices),
      mVertexSize(vertexSize)
{
    unsigned long long const vertexBytes = static_cast<unsigned long long>(numVertices) * vertexSize;
    mpIndexBuffer =
        sized(device.createIndexBuffer(), static_cast<unsigned long long>(numIndices) * 2, isStatic);
    if (data != nullptr)
    {
        mpVertexBuffer = vertexBytes <= ~0u
                             ? device.createFastVertexBuffer(data, static_cast<unsigned int>(vertexBytes))
                             : nullptr;
    }
    else
    {
        mpVertexBuffer = sized(device.createVertexBuffer(), vertexBytes, isStatic);
    }
}

RALMeshWii::~RALMeshWii()
{
    delete mpVertexBuffer;
    delete mpIndexBuffer;
    freeDisplayList();
}

bool RALMeshWii::lock(void*& vertices, unsigned short*& indices)
{
    vertices = mpVertexBuffer != nullptr
                   ? mpVertexBuffer->lock(0, mNumVertices * mVertexSize, kBufferLock_Default)
                   : nullptr;
    // Indices are locked only while no list exists, since a replay would ignore edits to them. A
    // mesh without an index buffer still locks its vertices.
    bool const indicesEditable = mpIndexBuffer != nullptr && mpDisplayList == nullptr;
    if (indicesEditable)
    {
        indices = mpIndexBuffer->lock(0, mNumIndices * 2, kBufferLock_Default);
    }
    bool const locked = vertices != nullptr && (!indicesEditable || indices != nullptr);
    if (!locked)
    {
        // One half may have locked, so both are closed; unlock skips a buffer that is not there.
        unlock();
    }
    return locked;
}

bool RALMeshWii::unlock()
{
    if (mpVertexBuffer != nullptr)
    {
        mpVertexBuffer->unlock();
    }
    if (mpIndexBuffer != nullptr)
    {
        mpIndexBuffer->unlock();
    }
    return true;
}

bool RALMeshWii::prepare(IRALDevice& device)
{
    if (mpVertexBuffer == nullptr || mpDescription == nullptr)
    {
        return false;
    }
    if (mpIndexBuffer != nullptr)
    {
        mpIndexBuffer->bind();
    }
    else
    {
        // Null replaces whatever index buffer an earlier mesh left bound.
        mDevice.bindIndexBuffer(nullptr);
    }
    mpVertexBuffer->setStreamSource(0, mVertexSize);
    return mpDescription->bind(device);
}

void RALMeshWii::processChanges(bool, bool rebuild)
{
    if (!mUseDisplayList || (mpDisplayList != nullptr && !rebuild) || mpIndexBuffer == nullptr ||
        spTempDisplayListBuffer == nullptr || !prepare(mDevice))
    {
        return;
    }
    // Recording writes past the data cache; lines left from an earlier recording could otherwise
    // be read by the copy below.
    DCInvalidateRange(spTempDisplayListBuffer, sTempDisplayListBufferSize);
    // Setup stays outside the recording because submit repeats it before each replay.
    mDevice.drawIndexedPrimSetup(kRALTriangleList, 0, 0, mNumVertices, 0, mNumIndices / 3);
    GXBeginDisplayList(spTempDisplayListBuffer, sTempDisplayListBufferSize);
    blit();
    unsigned int const size = GXEndDisplayList();
    // GXEndDisplayList returns 0 when the commands overflowed the buffer.
    if (size == 0 || size > sTempDisplayListBufferSize)
    {
        OSReport("A mesh of %u indices does not fit a display list; it is drawn without one.\n", mNumIndices);
        return;
    }
    void* list = mAllocator.allocate(size, kListBucket);
    if (list == nullptr)
    {
        OSReport("No memory for a display list of %u bytes; the mesh is drawn without one.\n", size);
        return;
    }
    // The old list goes only once its successor has memory, so a failed rebuild leaves it in use.
    freeDisplayList();
    std::memcpy(list, spTempDisplayListBuffer, size);
    mpDisplayList = list;
    mDisplayListSize = size;
    // The graphics processor reads main memory, not the CPU's cache.
    DCFlushRange(mpDisplayList, mDisplayListSize);
}

bool RALMeshWii::submit(IRALDevice&) const
{
    mDevice.drawIndexedPrimSetup(kRALTriangleList, 0, 0, mNumVertices, 0, mNumIndices / 3);
    if (mpDisplayList != nullptr)
    {
        GXCallDisplayList(mpDisplayList, mDisplayListSize);
    }
    else
    {
        blit();
    }
    return true;
}

void RALMeshWii::blit() const
{
    mDevice.drawIndexedPrimBlit(kRALTriangleList, mNumIndices / 3, 0);
}

void RALMeshWii::freeDisplayList()
{
    mAllocator.deallocate(mpDisplayList);
    mpDisplayList = nullptr;
    mDisplayListSize = 0;
}
