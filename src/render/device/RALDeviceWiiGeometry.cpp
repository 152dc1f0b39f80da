// The console device's vertex descriptions, buffers and display-list meshes.
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALFastVertexBufferWii.h"
#include "render/device/RALIndexBufferWii.h"
#include "render/device/RALMeshWii.h"
#include "render/device/RALVertexBufferWii.h"
#include "render/device/RALVertexDescriptionWii.h"

#include "console/OS.h"

namespace
{
constexpr eAllocBucket kBucket = eAllocBucket(34);
constexpr eAllocBucket kMeshBucket = eAllocBucket(35);
} // namespace

// The bucketed new can yield null when memory is out, and the factories here pass that on
// unchecked, so the caller tests the result.
IRALVertexDescription* RALDeviceWii::createVertexDescription()
{
    return new (kBucket) RALVertexDescriptionWii();
}

IRALVertexBuffer* RALDeviceWii::createVertexBuffer()
{
    return new (kBucket) RALVertexBufferWii(*this);
}

IRALVertexBuffer* RALDeviceWii::createFastVertexBuffer(void* data, unsigned int size)
{
    // Only the pointer and size reach the buffer here; nothing in this method copies the data.
    return new (kBucket) RALFastVertexBufferWii(*this, data, size);
}

IRALIndexBuffer* RALDeviceWii::createIndexBuffer()
{
    return new (kBucket) RALIndexBufferWii(*this);
}

IRALMesh* RALDeviceWii::createMesh(unsigned int numVertices, unsigned int numIndices,
                                   IRALVertexDescription const* description, unsigned short vertexSize,
                                   bool isStatic)
{
    // The description is cast without a check, so it must be one that createVertexDescription of
    // this device made; another kind would be read with the wrong layout.
    return new (kMeshBucket)
        RALMeshWii(*this, numVertices, numIndices, static_cast<RALVertexDescriptionWii const*>(description),
                   vertexSize, isStatic);
}

IRALMesh* RALDeviceWii::createFastMesh(unsigned int numVertices, unsigned int numIndices,
                                       IRALVertexDescription const* description, unsigned short vertexSize,
                                       bool isStatic, void* data)
{
    // Unlike createMesh this draws from kBucket, and it hands the caller's data to the mesh.
    return new (kBucket)
        RALMeshWii(*this, numVertices, numIndices, static_cast<RALVertexDescriptionWii const*>(description),
                   vertexSize, isStatic, data);
}

// Finds a vertex by stepping whole vertices from the start of the stream's data: with a vertex
// size of 12, firstVertex 10 lies 120 bytes in. The upper end is not checked, so the caller keeps
// firstVertex within the buffer.
unsigned char* RALDeviceWii::boundVertices(long long firstVertex) const
{
    // The index is signed, so a negative one can be caught here instead of pointing before the
    // data.
    if (mpStreamSource == nullptr || mpVertexDescription == nullptr || mpStreamSource->getData() == nullptr ||
        firstVertex < 0)
    {
        return nullptr;
    }
    auto* data = static_cast<unsigned char*>(const_cast<void*>(mpStreamSource->getData()));
    return data + firstVertex * mpVertexDescription->getVertexSize();
}

// GXBegin takes a 16-bit vertex count, so 65535 passes, while 65536 would wrap to 0 and is
// refused.
bool RALDeviceWii::fitsOneDraw(unsigned int vertexCount)
{
    if (vertexCount > 0xFFFF)
    {
        OSReport("A draw of %u vertices passes the 65535 of one primitive; it is skipped.\n", vertexCount);
    }
    return vertexCount <= 0xFFFF;
}
