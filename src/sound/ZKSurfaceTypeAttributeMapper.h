#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/IZKPropertyMap.h"

class ZKPropertyKey;
class ZKPropertyValue;

// What the surface-properties data says about each surface type: the footstep sound, the dust
// particle system, and so on, by key.
class ZKSurfaceTypeAttributeMapper
{
public:
    virtual ~ZKSurfaceTypeAttributeMapper() = default;
    // The null property when the data gives the surface type no value for the key.
    virtual ZKPropertyValue const& getSurfaceProperty(eZKSurfaceType surface,
                                                      ZKPropertyKey const& key) const = 0;
    // The surface type's whole map, through which a surface answers interactions; null when the
    // data gives it none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getSurfacePropertyMap(eZKSurfaceType) const { return {}; }
};
