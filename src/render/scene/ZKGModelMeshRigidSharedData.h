#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/eAllocBucket.h"

class IRALMesh;
class IRALVertexDescription;
class ZKGSkeletonAttachment;
class ZKRVertexDescription;

// What the clones of one rigid mesh share: one device mesh over the file's vertices, the bone
// attachment and the vertex layout. Freed with the last clone.
class ZKGModelMeshRigidSharedData : public ZKURefCounted
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    // Takes the attachment (may be null).
    explicit ZKGModelMeshRigidSharedData(ZKGSkeletonAttachment* attachment) : mpAttachment(attachment) {}
    ~ZKGModelMeshRigidSharedData();
    ZKGModelMeshRigidSharedData(ZKGModelMeshRigidSharedData const&) = delete;
    ZKGModelMeshRigidSharedData& operator=(ZKGModelMeshRigidSharedData const&) = delete;

    IRALMesh* mpMesh = nullptr;
    ZKGSkeletonAttachment* mpAttachment;
    ZKRVertexDescription* mpVertexDescription = nullptr;
    IRALVertexDescription* mpDeviceDescription = nullptr;
};
