/*
 * Collects an entity's sound-data values into the member list and returns the sound material text
 * of the first value that can supply one.
 */
#include "sound/ZKEntitySoundDataRetriever.h"

#include "entity/IZKEntity.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyValue.h"

ZKString const* ZKEntitySoundDataRetriever::getSoundMaterial(IZKEntity const& entity)
{
    mValues.clear();
    entity.getProperties(kEntitySoundDataToken, mValues);
    for (ZKPropertyValue const* value : mValues)
    {
        // A null value, one of another type or an empty map pointer is passed over, not ended on.
        auto const* const map = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        ZKString const* const material =
            map != nullptr && *map ? (*map)->getPropertyPointerConst<ZKString>(kSoundMaterialToken) : nullptr;
        if (material != nullptr)
        {
            return material;
        }
    }
    return nullptr;
}
