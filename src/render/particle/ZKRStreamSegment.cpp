#include "render/particle/ZKRStreamSegment.h"

#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALDevice.h"
#include "render/device/eRALDrawPrimitive.h"

void ZKRStreamSegment::preBatch() const
{
    initBatch();
}

void ZKRStreamSegment::initBatch() const
{
    mMembers.clear();
    mMembers.push_back(this);
    mTotalVertices = getVertexCount();
    mTotalIndices = getIndexCount();
}

bool ZKRStreamSegment::addBatch(ZKRGeometryData const& geometry) const
{
    auto const* const other = dynamic_cast<ZKRStreamSegment const*>(&geometry);
    if (other == nullptr || (other->getMergeType() & kMergeStream) == 0 ||
        other->getVertexDesc() != getVertexDesc() || other->getPrimType() != getPrimType())
    {
        return false;
    }
    if (other->getVertexCount() == 0 || other->getIndexCount() == 0)
    {
        return true;
    }
    ZKRStreamingVertexBuffer const* const vertices = ZKRStreamingVertexBuffer::instance();
    ZKRStreamingIndexBuffer const* const indices = ZKRStreamingIndexBuffer::instance();
    ZKRVertexDescription const* const desc = getVertexDesc();
    if (vertices == nullptr || indices == nullptr || desc == nullptr)
    {
        return false;
    }
    long long const bytes =
        static_cast<long long>(desc->getVertexSize()) * (mTotalVertices + other->getVertexCount());
    // Indices are 16 bits, relative to the batch's first vertex.
    if (bytes > vertices->getBufferSize() || mTotalIndices + other->getIndexCount() > indices->getNumIndices() ||
        mTotalVertices + other->getVertexCount() > 0x10000)
    {
        return false;
    }
    mMembers.push_back(other);
    mTotalVertices += other->getVertexCount();
    mTotalIndices += other->getIndexCount();
    return true;
}

void ZKRStreamSegment::submit(IRALDevice& device) const
{
    if (mMembers.empty())
    {
        initBatch();
    }
    ZKRVertexDescription const* const desc = getVertexDesc();
    ZKRStreamingVertexBuffer* const vertices = ZKRStreamingVertexBuffer::instance();
    ZKRStreamingIndexBuffer* const indices = ZKRStreamingIndexBuffer::instance();
    if (mTotalIndices == 0 || mTotalVertices == 0 || desc == nullptr || vertices == nullptr || indices == nullptr)
    {
        return;
    }
    int const stride = static_cast<int>(desc->getVertexSize());
    void* vertexMemory = nullptr;
    int const firstVertex = vertices->onLock(mTotalVertices, stride, vertexMemory);
    if (firstVertex < 0 || vertexMemory == nullptr)
    {
        return;
    }
    unsigned short* indexMemory = nullptr;
    int const firstIndex = indices->onLock(mTotalIndices, indexMemory);
    if (firstIndex < 0 || indexMemory == nullptr)
    {
        vertices->onUnlock();
        return;
    }
    auto* vertexCursor = static_cast<unsigned char*>(vertexMemory);
    int vertex = 0;
    int primitives = 0;
    for (ZKRStreamSegment const* member : mMembers)
    {
        member->fillIndices(indexMemory, static_cast<unsigned short>(vertex));
        member->fillVertices(vertexCursor);
        vertex += member->getVertexCount();
        vertexCursor += static_cast<std::size_t>(member->getVertexCount()) * static_cast<std::size_t>(stride);
        indexMemory += member->getIndexCount();
        primitives += member->getPrimCount();
    }
    vertices->onUnlock();
    vertices->onBind(static_cast<unsigned long>(stride));
    desc->bind(device);
    indices->onUnlock();
    indices->onBind();
    if (primitives > 0)
    {
        device.drawIndexedPrim(static_cast<eRALDrawPrimitive>(getPrimType()), firstVertex, 0,
                               static_cast<unsigned int>(vertex), static_cast<unsigned int>(firstIndex),
                               static_cast<unsigned int>(primitives));
    }
}
