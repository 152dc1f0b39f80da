#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"
#include "render/eZKRFastVertexElement.h"

#include <vector>

class IZKRMaterial;
class IZKRMaterialOp;
class IZKRMeshBounds;
class IZKRMeshSourceProcessor;
class IZKRMeshTransformModifier;
class IZKRShapeDraw;
class IZKRVertexComponentIO;
class ZKRCollisionResult;
class ZKRProcessMap;
class ZKRSkeleton;
class ZKStringToken;
class ZKULineSegment;

// One mesh of a render model, with its material and its own geometry; shared by counted pointers
// between a model and its copies. It also carries the hidden types during which it is not drawn.
class ZKRModelMesh : public ZKURefCounted
{
public:
    using HiddenTypes = std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>;
    using Materials = std::vector<ZKURefCountedPtr<IZKRMaterial>,
                                  ZKAllocator<ZKURefCountedPtr<IZKRMaterial>, kAllocBucketGeneral>>;

    virtual ~ZKRModelMesh() = default;

    virtual ZKUTransform const& getInstanceTransform() const { return ZKUTransform::identity(); }
    virtual void decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                                     ZKUTransform& out) const = 0;
    // frameId: the frame being drawn, which skinned meshes remember; the skeleton may be null.
    virtual void collectGeometry(int frameId, ZKRProcessMap& processMap, ZKUTransform const& world,
                                 ZKRSkeleton const* skeleton) = 0;
    virtual ZKURefCountedPtr<ZKRModelMesh> clone() = 0;
    // Puts the processor's result in place of the mesh's source.
    virtual void processMeshSource(IZKRMeshSourceProcessor const& processor) = 0;
    // segment is in world space; the result's point too.
    virtual bool rayPick(ZKUTransform const& world, ZKRSkeleton const* skeleton,
                         ZKULineSegment const& segment, ZKRCollisionResult* result) const = 0;
    // Appends the mesh's materials.
    virtual void getMaterials(Materials& out) = 0;
    virtual void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& from,
                                 ZKURefCountedPtr<IZKRMaterial> const& to) = 0;
    virtual void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& material) = 0;
    virtual void runMaterialOp(IZKRMaterialOp& op) = 0;
    virtual void drawBounds(IZKRShapeDraw& shapeDraw, ZKUTransform const& world,
                            ZKRSkeleton const* skeleton) const = 0;
    virtual bool collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const = 0;
    virtual unsigned int getNumVertices() const = 0;
    virtual bool getVertexComponentAtIndex(unsigned int index, eZKRFastVertexElement const& type,
                                           IZKRVertexComponentIO& io) const = 0;
    virtual ZKStringToken getName() const = 0;
    // Null when the mesh has none.
    virtual IZKRMeshTransformModifier* getTransformModifier() = 0;

    HiddenTypes const& getHiddenTypes() const { return mHiddenTypes; }
    void setHiddenTypes(HiddenTypes types) { mHiddenTypes = std::move(types); }
    bool isHiddenDuringType(int type) const;

private:
    HiddenTypes mHiddenTypes;
};
