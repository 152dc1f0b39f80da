#pragma once
#include "property/value/IZKPropertyMap.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"

// Interim, until the surface-properties data and its mapper are built with the entity and contact
// sounds: no surface type has any attribute, so plays for a surface type do nothing.
class QXNullSurfaceTypeMapper final : public ZKSurfaceTypeAttributeMapper
{
public:
    ZKPropertyValue const& getSurfaceProperty(eZKSurfaceType surface, ZKPropertyKey const& key) const override;
};
