/*
 * Hands the texture an entity holds under a key to a named texture parameter of a material. Both
 * methods look up the property and the parameter themselves, so the change does nothing when
 * either is missing, even without a prior check.
 */
#include "entity/render/ZKAMaterialTextureParamFromEntPropertyFiller.h"

#include "entity/IZKEntity.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRTexture.h"

namespace
{
using TexturePtr = ZKURefCountedPtr<IZKRTexture>;
} // namespace

bool ZKAMaterialTextureParamFromEntPropertyFiller::fillerIsAppropriate(IZKEntity const& entity,
                                                                       IZKRMaterial& material) const
{
    return entity.getPropertyPointerConst<TexturePtr>(mKey) != nullptr &&
           material.getTextureHandle(mParamName) != IZKRMaterial::kNoHandle;
}

void ZKAMaterialTextureParamFromEntPropertyFiller::applyMaterialChanges(IZKEntity const& entity,
                                                                        IZKRMaterial& material) const
{
    TexturePtr const* const texture = entity.getPropertyPointerConst<TexturePtr>(mKey);
    unsigned int const slot = material.getTextureHandle(mParamName);
    if (texture != nullptr && slot != IZKRMaterial::kNoHandle)
    {
        // The property may be present and hold a null pointer; that passes both checks and is
        // handed on as null.
        material.setTextureParam(slot, texture->get());
    }
}
