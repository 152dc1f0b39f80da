#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/model/ZKRPropKeys.h"

// One body-part selection of an animal: the category, the chosen part and texture options, and how
// strongly the part's morph is applied.
class QXAnimalPart
{
public:
    explicit QXAnimalPart(ZKURefCountedConstPtr<IZKPropertyMap> selection) : mSelection(std::move(selection))
    {
    }

    ZKStringToken const& getBodyPart() const { return token(kAnimalPartSelectionBodyPartToken); }
    ZKStringToken const& getMorphPackage() const { return token(kAnimalPartSelectionMorphPackageToken); }
    ZKStringToken const& getTexturePackage() const { return token(kAnimalPartSelectionTexturePackageToken); }
    // Full strength when the selection does not say.
    float getMorphWeight() const { return mSelection ? mSelection->getFloat(kMorphWeightToken, 1.0f) : 1.0f; }

private:
    ZKStringToken const& token(ZKPropertyKey const& key) const
    {
        return mSelection ? mSelection->getStringToken(key, ZKStringToken::sEmptyString)
                          : ZKStringToken::sEmptyString;
    }

    ZKURefCountedConstPtr<IZKPropertyMap> mSelection;
};
