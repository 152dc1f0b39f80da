#pragma once
#include "entity/render/IZKAMaterialParamFromEntPropertyFiller.h"
#include "property/keys/ZKPropertyKey.h"

class ZKString;

// Puts the entity's texture under a key into the material's texture parameter of a name.
class ZKAMaterialTextureParamFromEntPropertyFiller : public IZKAMaterialParamFromEntPropertyFiller
{
public:
    // The name is not copied: it outlives the filler.
    ZKAMaterialTextureParamFromEntPropertyFiller(ZKPropertyKey const& key, ZKString const& paramName)
        : mKey(key), mParamName(paramName)
    {
    }

    bool fillerIsAppropriate(IZKEntity const& entity, IZKRMaterial& material) const override;
    void applyMaterialChanges(IZKEntity const& entity, IZKRMaterial& material) const override;

private:
    ZKPropertyKey mKey;
    ZKString const& mParamName;
};
