#pragma once
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/IRALMesh.h"

class IRALIndexBuffer;
class IRALVertexBuffer;
class RALDeviceWii;
class RALVertexDescriptionWii;

// Indexed triangles that are recorded once into a display list and replayed. The indices are kept
// (no longer editable) so that a rebuild records from them again. A list that does not fit the
// shared recording buffer is not kept: the mesh then draws its indices directly.
class RALMeshWii : public IRALMesh
{
public:
    // The recording buffer that every mesh shares. Each device holds it from its construction to
    // its destruction; it is made for the first and freed with the last.
    static constexpr unsigned int sTempDisplayListBufferSize = 120000;
    static inline void* spTempDisplayListBuffer = nullptr;
    static void acquireTempDisplayListBuffer();
    static void releaseTempDisplayListBuffer();

    // data: the caller's vertex memory (numVertices x vertexSize bytes), or null for the mesh's own.
    RALMeshWii(RALDeviceWii& device, unsigned int numVertices, unsigned int numIndices,
               RALVertexDescriptionWii const* description, unsigned short vertexSize, bool isStatic,
               void* data = nullptr);
    RALMeshWii(RALMeshWii const&) = delete;
    RALMeshWii& operator=(RALMeshWii const&) = delete;
    ~RALMeshWii() override;

    bool prepare(IRALDevice& device) override;
    bool submit(IRALDevice& device) const override;
    // Once the list is recorded only the vertices can be had; indices is then left as it was.
    bool lock(void*& vertices, unsigned short*& indices) override;
    bool unlock() override;
    void processChanges(bool changed, bool rebuild) override;

    bool hasDisplayList() const { return mpDisplayList != nullptr; }
    unsigned int getDisplayListSize() const { return mDisplayListSize; }

private:
    void freeDisplayList();
    void blit() const;

    static inline unsigned int sTempDisplayListBufferUsers = 0;

    IRALVertexBuffer* mpVertexBuffer = nullptr;
    IRALIndexBuffer* mpIndexBuffer = nullptr;
    RALVertexDescriptionWii const* mpDescription;
    RALDeviceWii& mDevice;
    unsigned int mNumVertices;
    unsigned int mNumIndices;
    unsigned short mVertexSize;
    bool mUseDisplayList = true;
    void* mpDisplayList = nullptr;
    unsigned int mDisplayListSize = 0;
    SALMemoryAllocator32BWii mAllocator;
};
