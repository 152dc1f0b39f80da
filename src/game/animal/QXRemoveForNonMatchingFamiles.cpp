/*
 * Compares one instance's family with the wanted one and removes the thumbnail stored under its
 * GUID when they differ; the instance itself is only read.
 */
#include "game/animal/QXRemoveForNonMatchingFamiles.h"

#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/ZKASavableTextureMap.h"

void QXRemoveForNonMatchingFamiles::operate(IZKPropertyMap& instance)
{
    unsigned int const* const guid = instance.getPropertyPointerConst<unsigned int>(kGUIDToken);
    ZKStringToken const* const family = instance.getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken);
    // Both pointers are tested before either is dereferenced.
    if (guid != nullptr && family != nullptr && !(*family == mFamily))
    {
        mThumbnails.remove(*guid);
    }
}
