/*
 * Draws a segment by writing its geometry into the shared streaming buffers on the spot. The
 * subclass supplies the counts, the vertex layout and the data; submit locks both buffers, lets
 * the subclass fill them, then unlocks, binds and draws. A lock that succeeded has to be undone on
 * each way out, and the writing has to be finished before the draw.
 */
#include "render/particle/ZKRStreamSegment.h"

#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"
#include "render/device/eRALDrawPrimitive.h"

void ZKRStreamSegment::submit(IRALDevice& device) const
{
    int const vertexCount = getVertexCount();
    int const indexCount = getIndexCount();
    ZKRVertexDescription const* const desc = getVertexDesc();
    ZKRStreamingVertexBuffer* const vertices = ZKRStreamingVertexBuffer::instance();
    ZKRStreamingIndexBuffer* const indices = ZKRStreamingIndexBuffer::instance();
    if (indexCount <= 0 || vertexCount <= 0 || desc == nullptr || vertices == nullptr || indices == nullptr)
    {
        return;
    }
    int const stride = static_cast<int>(desc->getVertexSize());
    void* vertexMemory = nullptr;
    int const firstVertex = vertices->onLock(vertexCount, stride, vertexMemory);
    if (firstVertex < 0 || vertexMemory == nullptr)
    {
        return;
    }
    unsigned short* indexMemory = nullptr;
    int const firstIndex = indices->onLock(indexCount, indexMemory);
    if (firstIndex < 0 || indexMemory == nullptr)
    {
        // The vertex lock is already held here, so it has to be released before giving up.
        vertices->onUnlock();
        return;
    }
    // Base 0 keeps the indices relative to this segment; its place in the shared buffer goes to
    // the draw call as firstVertex, and adding it here too would shift the indices twice.
    fillIndices(indexMemory, 0);
    fillVertices(vertexMemory);
    vertices->onUnlock();
    vertices->onBind(static_cast<unsigned long>(stride));
    desc->bind(device);
    indices->onUnlock();
    indices->onBind();
    if (getPrimCount() > 0)
    {
        device.drawIndexedPrim(static_cast<eRALDrawPrimitive>(getPrimType()), firstVertex, 0,
                               static_cast<unsigned int>(vertexCount), static_cast<unsigned int>(firstIndex),
                               static_cast<unsigned int>(getPrimCount()));
    }
}
