#pragma once
#include "core/file/ZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/model/ZKRModelMesh.h"

class IZKRMeshProcessor;
class IZKRMeshTransformModifier;

// A render model (resource type renderModel): hands its meshes' geometry to a frame, answers ray
// picks, gives access to its meshes and their materials, and shows or hides meshes by name or by
// hidden type. Every operation has a harmless default, so that a model of a name can be made
// empty: it draws nothing and has no meshes.
class IZKRModel : public ZKUResource
{
public:
    using HiddenTypes = ZKRModelMesh::HiddenTypes;
    using Materials = ZKRModelMesh::Materials;
    using TransformModifiers =
        std::vector<IZKRMeshTransformModifier*, ZKAllocator<IZKRMeshTransformModifier*, kAllocBucketGeneral>>;

    static ZKUResourceType getStaticResourceType() { return kResourceTypeRenderModel; }

    explicit IZKRModel(ZKUResourceName const& name) : ZKUResource(name, getStaticResourceType()) {}
    ~IZKRModel() override = default;

    virtual bool canRender() const { return true; }
    // frameId: the frame being drawn; the process map's enabled slots receive the geometry; the
    // skeleton may be null.
    virtual void collectGeometry(int /*frameId*/, ZKRProcessMap& /*processMap*/,
                                 ZKUTransform const& /*world*/, ZKRSkeleton const* /*skeleton*/)
    {
    }
    // A copy that one entity can change without touching the shared model.
    virtual ZKURefCountedPtr<IZKRModel> clone() const { return nullptr; }
    virtual void processMeshes(IZKRMeshProcessor const& /*processor*/) {}
    virtual void processMeshSources(IZKRMeshSourceProcessor const& /*processor*/) {}
    // The hidden types in force from now on.
    virtual void hideToggleableMeshes(HiddenTypes const& /*types*/) {}
    virtual void addHiddenType(int /*type*/) {}
    virtual void setMeshVisible(ZKStringToken const& /*name*/, bool /*visible*/) {}
    virtual void setMeshVisible(ZKRModelMesh& /*mesh*/, bool /*visible*/) {}
    virtual bool hasMesh(ZKRModelMesh& /*mesh*/) { return false; }
    virtual ZKURefCountedPtr<ZKRModelMesh> findMesh(ZKStringToken const& /*name*/) const { return nullptr; }
    virtual ZKURefCountedPtr<ZKRModelMesh> getMesh(unsigned int /*index*/) const { return nullptr; }
    virtual unsigned int getNumMeshes() const { return 0; }
    // segment in world space; true when result then holds a hit.
    virtual bool rayPick(ZKUTransform const& /*world*/, ZKRSkeleton const* /*skeleton*/,
                         ZKULineSegment const& /*segment*/, ZKRCollisionResult& /*result*/) const
    {
        return false;
    }
    // Appends the materials of the meshes.
    virtual void findMaterials(Materials& /*out*/) {}
    virtual void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& /*from*/,
                                 ZKURefCountedPtr<IZKRMaterial> const& /*to*/)
    {
    }
    virtual void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& /*material*/) {}
    virtual void runMaterialOp(IZKRMaterialOp& /*op*/) {}
    virtual void drawBounds(IZKRShapeDraw& /*shapeDraw*/, ZKUTransform const& /*world*/,
                            ZKRSkeleton const* /*skeleton*/) const
    {
    }
    virtual bool collectWorldSpaceBounds(ZKUTransform const& /*world*/, IZKRMeshBounds& /*out*/) const
    {
        return false;
    }
    // Appends the meshes' transform modifiers.
    virtual void getMeshTransformModifiers(TransformModifiers& /*out*/) {}
};
