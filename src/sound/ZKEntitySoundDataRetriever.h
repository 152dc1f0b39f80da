#pragma once
#include "core/string/ZKString.h"
#include "property/value/IZKPropertyMap.h"

class IZKEntity;

// Reads an entity's "EntitySoundData" maps (its own and those it falls back on, in that order),
// reusing one list so that a look-up allocates nothing once the list has grown.
class ZKEntitySoundDataRetriever
{
public:
    // The "SoundMaterial" text of the first sound-data map that has one; null when none has. It
    // lives as long as the entity's data.
    ZKString const* getSoundMaterial(IZKEntity const& entity);

private:
    IZKPropertyMap::PropertyValueList mValues;
};
