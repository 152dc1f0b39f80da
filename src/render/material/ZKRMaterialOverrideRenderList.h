#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/ZKRBatchedRenderList.h"

// A batched list that draws every entry with one material of its own, whatever material the entry
// was given. Without that material it draws nothing.
class ZKRMaterialOverrideRenderList : public ZKRBatchedRenderList
{
public:
    ZKRMaterialOverrideRenderList(ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                  ZKURefCountedPtr<IZKRMaterial> overrideMaterial);

    void add(ZKRGeometryData* geometry, IZKRMaterial* material, ZKUTransform const* transform,
             ZKRCamera const& camera, ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup* callbacks,
             ZKRRenderListEntry* source) override;

private:
    ZKURefCountedPtr<IZKRMaterial> mOverride;
};
