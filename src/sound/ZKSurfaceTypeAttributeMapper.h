#pragma once
#include "property/keys/eZKSurfaceType.h"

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
};
