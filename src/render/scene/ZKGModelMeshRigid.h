#pragma once
#include "render/scene/ZKGModelMeshHavok.h"
#include "render/scene/ZKGModelMeshRigidSharedData.h"

class ZKRCamera;
struct hkaBoneAttachment;

// An unskinned mesh section: drawn from the file's vertices as they are stored, placed by the
// entity's transform, through its bone attachment, its transform modifier (a rollover wobble) and,
// when its material says "IsBillboarding", turned to face the camera of the pass. Clones share one
// device mesh.
class ZKGModelMeshRigid : public ZKGModelMeshHavok
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(35);
    static constexpr eAllocBucket kCloneAllocBucket = static_cast<eAllocBucket>(13);

    // Loaded: new shared data, with the attachment (may be null). Takes the bounds and the modifier.
    ZKGModelMeshRigid(ZKURefCountedConstPtr<ZKGHKXResource> hkx, ZKURefCountedPtr<IZKRMeshSource> source,
                      hkaBoneAttachment const* attachment, IZKRMeshBounds* bounds,
                      IZKRMeshTransformModifier* modifier);
    // Cloned: shares the data.
    ZKGModelMeshRigid(ZKURefCountedConstPtr<ZKGHKXResource> hkx, ZKURefCountedPtr<IZKRMeshSource> source,
                      ZKURefCountedPtr<ZKGModelMeshRigidSharedData> shared, IZKRMeshBounds* bounds,
                      IZKRMeshTransformModifier* modifier);
    ~ZKGModelMeshRigid() override;

    ZKUTransform const& getInstanceTransform() const override { return mInstanceTransform; }
    void decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                             ZKUTransform& out) const override;
    // Adds the mesh to each of slots 0 to 3 it takes part in and whose camera sees it, with one
    // transform decided for the first of them.
    void collectGeometry(int frameId, ZKRProcessMap& processMap, ZKUTransform const& world,
                         ZKRSkeleton const* skeleton) override;
    ZKURefCountedPtr<ZKRModelMesh> clone() override;
    // Against the device mesh's triangles; no hit before the mesh was first prepared.
    bool rayPick(ZKUTransform const& world, ZKRSkeleton const* skeleton, ZKULineSegment const& segment,
                 ZKRCollisionResult* result) const override;
    IZKRMeshTransformModifier* getTransformModifier() override { return mpModifier; }

    // Also reads the material's "IsBillboarding".
    void setMaterial(ZKURefCountedPtr<IZKRMaterial> material) override;
    // Makes the shared device mesh on first use; a static source is uploaded once for all clones.
    // False while the device cannot make the vertex layout or the source cannot be drawn.
    bool prepare(IRALDevice& device) override;
    void submit(IRALDevice& device) const override;
    bool lockBuffers(unsigned short*& indices, int& indexCountOut, void*& vertices,
                     int& vertexCountOut) override;
    void unlockBuffers() override;

    bool isBillboarding() const { return mBillboard; }
    ZKGModelMeshRigidSharedData const& getSharedData() const { return *mShared; }

private:
    bool createDeviceMesh(IRALDevice& device);
    bool lockShared(unsigned short*& indices, int& indexCountOut, void*& vertices, int& vertexCountOut) const;
    void unlockShared() const;

    ZKURefCountedPtr<ZKGModelMeshRigidSharedData> mShared;
    mutable ZKUTransform mInstanceTransform;
    IZKRMeshTransformModifier* mpModifier;
    ZKRCamera const* mpCamera = nullptr;
    bool mBillboard = false;
};
