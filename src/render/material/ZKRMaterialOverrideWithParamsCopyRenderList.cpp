/*
 * Replaces each entry's material with a clone of the override that carries values taken from that
 * material. add asks getOverride for the clone and passes it to the batched list. The transfer
 * runs only when a clone is made, so later changes to the source material do not show in it.
 */
#include "render/material/ZKRMaterialOverrideWithParamsCopyRenderList.h"

#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialParamTransferer.h"

#include <algorithm>
#include <functional>

ZKRMaterialOverrideWithParamsCopyRenderList::ZKRMaterialOverrideWithParamsCopyRenderList(
    ZKUUniqueID& ids, IZKRMaterialModeManager& modes, ZKURefCountedPtr<IZKRMaterial> overrideMaterial,
    ZKRMaterialParamTransferer const& transferer)
    : ZKRBatchedRenderList(ids, modes), mTransferer(transferer), mOverride(std::move(overrideMaterial))
{
}

void ZKRMaterialOverrideWithParamsCopyRenderList::add(ZKRGeometryData* geometry, IZKRMaterial* material,
                                                      ZKUTransform const* transform, ZKRCamera const& camera,
                                                      ZKUVector3 const& position,
                                                      ZKRMaterialCB::CallbackGroup* callbacks,
                                                      ZKRRenderListEntry* source)
{
    if (!mOverride || material == nullptr)
    {
        return;
    }
    if (IZKRMaterial* const copy = getOverride(material))
    {
        ZKRBatchedRenderList::add(geometry, copy, transform, camera, position, callbacks, source);
    }
}

IZKRMaterial* ZKRMaterialOverrideWithParamsCopyRenderList::getOverride(IZKRMaterial* material)
{
    // std::less orders unrelated pointers consistently, which the built-in comparison does not
    // guarantee.
    auto const bySource = [](Copy const& copy, IZKRMaterial const* key)
    { return std::less<IZKRMaterial const*>()(copy.first.get(), key); };
    auto found = std::lower_bound(mCopies.begin(), mCopies.end(), material, bySource);
    if (found != mCopies.end() && found->first.get() == material)
    {
        return found->second.get();
    }
    ZKURefCountedPtr<IZKRMaterial> const copy = mOverride ? mOverride->clone() : nullptr;
    // A failed clone is not remembered, so the next call for this material tries again.
    if (!copy)
    {
        return nullptr;
    }
    mTransferer.transfer(material, copy);
    // Inserting at the lower bound keeps the vector sorted. The entry also holds a reference to
    // the source, so its address cannot pass to another material while it serves as key.
    return mCopies.emplace(found, material, copy)->second.get();
}
