/*
 * Pairs the surface types with their texts in one description, built on the first request and
 * shared afterwards. The text drops the kSurfaceType prefix, so kSurfaceTypeSoundOnly, 8, is
 * registered as "SoundOnly".
 */
#include "property/keys/eZKSurfaceType.h"

template <>
ZKUPropertyTraits<eZKSurfaceType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // Invalid is registered like the others, so data can name it explicitly.
    addEnumValue({kSurfaceTypeInvalid, "Invalid"});
    addEnumValue({kSurfaceTypeDirt, "Dirt"});
    addEnumValue({kSurfaceTypeGrass, "Grass"});
    addEnumValue({kSurfaceTypeFoliage, "Foliage"});
    addEnumValue({kSurfaceTypeWater, "Water"});
    addEnumValue({kSurfaceTypeSky, "Sky"});
    addEnumValue({kSurfaceTypeIce, "Ice"});
    addEnumValue({kSurfaceTypeSnow, "Snow"});
    addEnumValue({kSurfaceTypeSoundOnly, "SoundOnly"});
    addEnumValue({kSurfaceTypeCave, "Cave"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKSurfaceType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eZKSurfaceType");
    return sDesc;
}
