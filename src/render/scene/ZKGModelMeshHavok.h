#pragma once
#include "core/math/ZKUVector3.h"
#include "render/IZKRMeshSource.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRProcessEnableList.h"
#include "render/model/ZKRModelMesh.h"

class IZKRMaterial;
class RALEffectSemantic;
class ZKGHKXResource;
class ZKRFrustum;

// One section of a kit mesh drawn as a model mesh: its source, material, sub-material slot,
// bounds, hidden types and the process slots it takes part in. It is both the model's mesh and the
// geometry that render lists prepare and submit; the scene file stays loaded while it lives.
class ZKGModelMeshHavok : public ZKRModelMesh, public ZKRGeometryData
{
public:
    // Takes the bounds (may be null).
    ZKGModelMeshHavok(ZKURefCountedConstPtr<ZKGHKXResource> hkx, ZKURefCountedPtr<IZKRMeshSource> source,
                      IZKRMeshBounds* bounds);
    ~ZKGModelMeshHavok() override;
    ZKGModelMeshHavok(ZKGModelMeshHavok const&) = delete;
    ZKGModelMeshHavok& operator=(ZKGModelMeshHavok const&) = delete;

    void processMeshSource(IZKRMeshSourceProcessor const& processor) override;
    void getMaterials(Materials& out) override;
    void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& from,
                         ZKURefCountedPtr<IZKRMaterial> const& to) override;
    // Takes the sub-material whose slot is this mesh's sub-material index; nothing without one.
    void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& material) override;
    void runMaterialOp(IZKRMaterialOp& op) override;
    void drawBounds(IZKRShapeDraw& shapeDraw, ZKUTransform const& world,
                    ZKRSkeleton const* skeleton) const override;
    bool collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const override;
    unsigned int getNumVertices() const override;
    bool getVertexComponentAtIndex(unsigned int index, eZKRFastVertexElement const& type,
                                   IZKRVertexComponentIO& io) const override;
    ZKStringToken getName() const override;
    IZKRMeshTransformModifier* getTransformModifier() override { return nullptr; }

    virtual void setMaterial(ZKURefCountedPtr<IZKRMaterial> material);
    // The device mesh's vertices and indices; both count outputs become 0. True when both could be
    // had.
    virtual bool lockBuffers(unsigned short*& indices, int& indexCountOut, void*& vertices,
                             int& vertexCountOut) = 0;
    virtual void unlockBuffers() = 0;

    void enablePass(ZKRProcessEnum slot, bool on) { mPassEnables.slots[slot] = on; }
    bool isPassEnabled(ZKRProcessEnum slot) const { return mPassEnables.slots[slot]; }
    void setLocalMeshCenter(ZKUVector3 const& centre) { mLocalMeshCenter = centre; }
    ZKUVector3 const& getLocalMeshCenter() const { return mLocalMeshCenter; }
    ZKUVector3 const& getWorldMeshCenter() const { return mWorldMeshCenter; }
    int getSubMaterialIndex() const { return mSubMaterialIndex; }
    void setSubMaterialIndex(int index) { mSubMaterialIndex = index; }
    IZKRMaterial* getMaterial() const { return mMaterial.get(); }
    IZKRMeshSource* getMeshSource() const { return mSource.get(); }
    IZKRMeshBounds const* getBounds() const { return mpBounds; }
    // Gives target this mesh's material, local centre, hidden types and pass enables.
    void cloneBaseParams(ZKGModelMeshHavok& target) const;
    // Copies every index of the source to dst, when there is one.
    void fillHardwareIndexBuffer(unsigned short* dst, int count) const;
    bool requiresIndexSorting() const { return false; }
    // False without bounds: such a mesh is never culled.
    bool isCulled(ZKRFrustum const& frustum, ZKUTransform const& world) const;

    // Whether the material has the parameter; value then tells whether its 32-bit word is not zero.
    static bool readMaterialFlag(IZKRMaterial const& material, RALEffectSemantic const& semantic,
                                 bool& value);

protected:
    ZKGHKXResource const* getHKXResource() const { return mHKX.get(); }
    // Whether the mesh may be drawn in the slot: enabled in the map, enabled here, with a list.
    bool takesPart(ZKRProcessMap const& map, ZKRProcessEnum slot) const;
    void setWorldMeshCenter(ZKUTransform const& transform);

private:
    ZKURefCountedPtr<IZKRMeshSource> mSource;
    ZKURefCountedPtr<IZKRMaterial> mMaterial;
    int mSubMaterialIndex = 1;
    ZKUVector3 mLocalMeshCenter;
    ZKUVector3 mWorldMeshCenter;
    IZKRMeshBounds* mpBounds;
    ZKURefCountedConstPtr<ZKGHKXResource> mHKX;
    ZKRProcessEnableList mPassEnables;
};
