#pragma once
#include "render/IZKRModel.h"

// The render model made of a list of meshes. Which meshes are drawn follows from the hidden types
// in force and the meshes hidden one by one; a mesh shown by name is drawn whatever its hidden
// types until the next change of hidden types. Picks, materials and bounds reach every mesh,
// drawn or not. A copy keeps the shared model it was made from as its source.
class ZKRModelMeshList : public IZKRModel
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(35);
    using Meshes = std::vector<ZKURefCountedPtr<ZKRModelMesh>,
                               ZKAllocator<ZKURefCountedPtr<ZKRModelMesh>, kAllocBucket>>;

    ZKRModelMeshList(ZKUResourceName const& name, ZKURefCountedConstPtr<IZKRModel> sourceModel);

    // Appends the mesh, drawn when no hidden type in force and no hiding of its own stops it.
    void addMesh(ZKURefCountedPtr<ZKRModelMesh> const& mesh);
    // The model this list was loaded or copied from; may be null.
    ZKURefCountedConstPtr<IZKRModel> const& getSourceModel() const { return mSourceModel; }

    // True with any mesh, drawn or not.
    bool canRender() const override { return !mMeshes.empty(); }
    void collectGeometry(int frameId, ZKRProcessMap& processMap, ZKUTransform const& world,
                         ZKRSkeleton const* skeleton) override;
    // Copies of the meshes drawing the same subset; the source is this list's, else this list.
    ZKURefCountedPtr<IZKRModel> clone() const override;
    void processMeshes(IZKRMeshProcessor const& processor) override;
    void processMeshSources(IZKRMeshSourceProcessor const& processor) override;
    // Rebuilds the drawn meshes; meshes shown one by one fall back to their hidden types.
    void hideToggleableMeshes(HiddenTypes const& types) override;
    // Adds the type to every mesh; what is drawn changes at the next hideToggleableMeshes.
    void addHiddenType(int type) override;
    // Every mesh of the name.
    void setMeshVisible(ZKStringToken const& name, bool visible) override;
    void setMeshVisible(ZKRModelMesh& mesh, bool visible) override;
    // Whether a mesh of the same name is in the list.
    bool hasMesh(ZKRModelMesh& mesh) override;
    ZKURefCountedPtr<ZKRModelMesh> findMesh(ZKStringToken const& name) const override;
    ZKURefCountedPtr<ZKRModelMesh> getMesh(unsigned int index) const override;
    unsigned int getNumMeshes() const override { return static_cast<unsigned int>(mMeshes.size()); }
    // The nearest hit over every mesh, hidden ones too, against the distance result already holds;
    // result must keep a distance destination.
    bool rayPick(ZKUTransform const& world, ZKRSkeleton const* skeleton, ZKULineSegment const& segment,
                 ZKRCollisionResult& result) const override;
    void findMaterials(Materials& out) override;
    void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& from,
                         ZKURefCountedPtr<IZKRMaterial> const& to) override;
    void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& material) override;
    void runMaterialOp(IZKRMaterialOp& op) override;
    void drawBounds(IZKRShapeDraw& shapeDraw, ZKUTransform const& world,
                    ZKRSkeleton const* skeleton) const override;
    // True when there are meshes and every one of them answered true; each is asked.
    bool collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const override;
    void getMeshTransformModifiers(TransformModifiers& out) override;
    // Whether the mesh was hidden by hand (setMeshVisible).
    bool isHiddenMesh(ZKRModelMesh const& mesh) const;

private:
    bool isMeshCurrentlyRenderable(ZKRModelMesh const& mesh) const;
    void rayPickMesh(ZKRModelMesh const& mesh, ZKUTransform const& world, ZKRSkeleton const* skeleton,
                     ZKULineSegment const& segment, ZKRCollisionResult& result) const;

    Meshes mMeshes;
    Meshes mRenderableMeshes;
    HiddenTypes mActiveHiddenTypes;
    Meshes mHiddenMeshes;
    ZKURefCountedConstPtr<IZKRModel> mSourceModel;
};
