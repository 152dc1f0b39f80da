#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/ZKRBatchedRenderList.h"

#include <utility>
#include <vector>

class ZKRMaterialParamTransferer;

// A batched list that draws each entry with its own copy of one material, into which the
// transferer copied the entry material's chosen values once, when the list first saw it. Copies
// live as long as the list; entries without a material, or a list without the material, draw
// nothing.
class ZKRMaterialOverrideWithParamsCopyRenderList : public ZKRBatchedRenderList
{
public:
    ZKRMaterialOverrideWithParamsCopyRenderList(ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                                ZKURefCountedPtr<IZKRMaterial> overrideMaterial,
                                                ZKRMaterialParamTransferer const& transferer);

    void add(ZKRGeometryData* geometry, IZKRMaterial* material, ZKUTransform const* transform,
             ZKRCamera const& camera, ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup* callbacks,
             ZKRRenderListEntry* source) override;
    // The material's copy, made on first sight; null when no copy could be made.
    IZKRMaterial* getOverride(IZKRMaterial* material);

    unsigned int numCopies() const { return static_cast<unsigned int>(mCopies.size()); }

private:
    using Copy = std::pair<ZKURefCountedPtr<IZKRMaterial>, ZKURefCountedPtr<IZKRMaterial>>;

    // Sorted by the source's address.
    std::vector<Copy, ZKAllocator<Copy, static_cast<eAllocBucket>(41)>> mCopies;
    ZKRMaterialParamTransferer const& mTransferer;
    ZKURefCountedPtr<IZKRMaterial> mOverride;
};
