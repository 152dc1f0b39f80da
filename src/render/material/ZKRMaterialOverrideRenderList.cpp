/*
 * Forwards entries to the batched list with the override material in place of their own, which is
 * ignored and may even be null.
 */
#include "render/material/ZKRMaterialOverrideRenderList.h"

#include "render/material/IZKRMaterial.h"

ZKRMaterialOverrideRenderList::ZKRMaterialOverrideRenderList(ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                                             ZKURefCountedPtr<IZKRMaterial> overrideMaterial)
    : ZKRBatchedRenderList(ids, modes), mOverride(std::move(overrideMaterial))
{
}

void ZKRMaterialOverrideRenderList::add(ZKRGeometryData* geometry, IZKRMaterial*,
                                        ZKUTransform const* transform, ZKRCamera const& camera,
                                        ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup* callbacks,
                                        ZKRRenderListEntry* source)
{
    // Without an override the entry is dropped before it reaches the base list; otherwise
    // everything but the material passes through unchanged.
    if (mOverride)
    {
        ZKRBatchedRenderList::add(geometry, mOverride.get(), transform, camera, position, callbacks, source);
    }
}
