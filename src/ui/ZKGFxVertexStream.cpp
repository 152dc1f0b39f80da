/*
 * Turns borrowed vertex and index arrays into draws on the renderer's streaming buffers. The
 * setters only record pointers and mark them as not yet sent, so the arrays must stay valid until
 * a prepare call has used them, and the indices for as long as they are drawn. A prepare call
 * leaves its choice in mMethod, and submit issues the matching draw or none. Triangle lists and
 * line strips share mBaseVertex, so preparing one replaces what the other left.
 */
#include "ui/ZKGFxVertexStream.h"

#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/device/IRALDevice.h"
#include "render/device/eRALDrawPrimitive.h"

#include <cstring>

int ZKGFxVertexStream::vertexSize(int format)
{
    switch (format)
    {
    case 0:
        return 0;
    case 3:
        return 8;
    case 4:
        return 12;
    default:
        return 4;
    }
}

void ZKGFxVertexStream::setVertexData(void const* data, int count, int format)
{
    mpVertices = data;
    mVertexCount = count;
    mVertexFormat = format;
    mVertexSize = vertexSize(format);
    mUploaded = false;
}

void ZKGFxVertexStream::setIndexData(void const* data, int count, int format)
{
    mpIndices = data;
    mIndexCount = count;
    mIndexFormat = format;
    mIndexBound = false;
}

// Remembers the first vertex of the locked range as the base of later draws. Ten vertices of
// format 4 copy 10 * 12 = 120 bytes. On failure mMethod becomes kRenderNone, so a later submit
// cannot repeat an older draw.
bool ZKGFxVertexStream::upload(void const* from, int count)
{
    ZKRStreamingVertexBuffer* const buffer = ZKRStreamingVertexBuffer::instance();
    void* to = nullptr;
    int const first = buffer != nullptr ? buffer->onLock(count, mVertexSize, to) : -1;
    if (first < 0 || to == nullptr)
    {
        mMethod = kRenderNone;
        return false;
    }
    std::memcpy(to, from, static_cast<std::size_t>(count) * static_cast<std::size_t>(mVertexSize));
    buffer->onUnlock();
    buffer->onBind(static_cast<unsigned long>(mVertexSize));
    mBaseVertex = first;
    mStride = mVertexSize;
    return true;
}

bool ZKGFxVertexStream::PrepareVertexData(PrimitiveDesc const& desc)
{
    if (!mUploaded)
    {
        if (!upload(mpVertices, mVertexCount))
        {
            return false;
        }
        mUploaded = true;
    }
    if (!mIndexBound)
    {
        ZKRStreamingIndexBuffer* const indices = ZKRStreamingIndexBuffer::instance();
        if (indices == nullptr)
        {
            mMethod = kRenderNone;
            return false;
        }
        // Index format 1 takes two bytes per index, any other value four: 300 indices bind 600 or
        // 1200 bytes.
        auto const bytes = static_cast<unsigned int>(mIndexCount) * (mIndexFormat == 1 ? 2u : 4u);
        indices->onBindExternal(mpIndices, bytes);
        mIndexBase = 0;
        mIndexBound = true;
    }
    mDesc = desc;
    mMethod = kRenderIndexedTriList;
    return true;
}

bool ZKGFxVertexStream::prepareLineStrip(int baseVertexIndex, int lineCount)
{
    // The strip's copy replaces the upload of the kit's array, whose count stays for the next
    // triangle list.
    mUploaded = false;
    mMethod = kRenderNone;
    // A strip of n lines needs n + 1 vertices: 3 lines from base 2 use vertices 2 to 5, so
    // mVertexCount must be at least 2 + 3 + 1 = 6.
    if (baseVertexIndex < 0 || lineCount <= 0 || baseVertexIndex + lineCount + 1 > mVertexCount)
    {
        return false;
    }
    auto const* const from = static_cast<unsigned char const*>(mpVertices) +
                             static_cast<std::size_t>(baseVertexIndex) * static_cast<std::size_t>(mVertexSize);
    if (!upload(from, lineCount + 1))
    {
        return false;
    }
    mStripLines = lineCount;
    mMethod = kRenderLineStrip;
    return true;
}

void ZKGFxVertexStream::submit(IRALDevice& device) const
{
    switch (mMethod)
    {
    case kRenderIndexedTriList:
        // The kit's base counts from the start of its own array, so it is added to where that
        // array landed: 100 + 8 = 108. A strip needs no such offset, as its copy starts at its own
        // first vertex.
        device.drawIndexedPrim(kRALTriangleList, mBaseVertex + mDesc.baseVertexIndex,
                               static_cast<unsigned int>(mDesc.minVertexIndex),
                               static_cast<unsigned int>(mDesc.numVertices),
                               static_cast<unsigned int>(mDesc.startIndex + mIndexBase),
                               static_cast<unsigned int>(mDesc.triangleCount));
        break;
    case kRenderLineStrip:
        device.drawPrim(kRALLineStrip, static_cast<unsigned int>(mBaseVertex), static_cast<unsigned int>(mStripLines));
        break;
    default:
        break;
    }
}
