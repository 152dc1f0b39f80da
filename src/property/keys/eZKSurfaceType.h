/*
 * Numbers the surface types and declares the specialisations through which they are described as
 * property values.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The kinds of ground surface.
enum eZKSurfaceType : int
{
    // Zero is Invalid, so a value-initialised surface type doesn't pass for a real surface.
    kSurfaceTypeInvalid = 0,
    kSurfaceTypeDirt = 1,
    kSurfaceTypeGrass = 2,
    kSurfaceTypeFoliage = 3,
    kSurfaceTypeWater = 4,
    kSurfaceTypeSky = 5,
    kSurfaceTypeIce = 6,
    kSurfaceTypeSnow = 7,
    kSurfaceTypeSoundOnly = 8,
    kSurfaceTypeCave = 9,
};

template <>
ZKUPropertyTraits<eZKSurfaceType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKSurfaceType>::getEnumDesc();
