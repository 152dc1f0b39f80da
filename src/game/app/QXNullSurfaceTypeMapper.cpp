/*
 * Answers every surface type and key with the null property.
 */
#include "game/app/QXNullSurfaceTypeMapper.h"

#include "property/value/ZKPropertyValue.h"

ZKPropertyValue const& QXNullSurfaceTypeMapper::getSurfaceProperty(eZKSurfaceType, ZKPropertyKey const&) const
{
    return ZKPropertyValue::getNullProperty();
}
