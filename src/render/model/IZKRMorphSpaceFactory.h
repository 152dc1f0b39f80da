#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKRMorphSpace;
class ZKUResourceName;

// Builds morph spaces from the property map of a morph-space file.
class IZKRMorphSpaceFactory
{
public:
    virtual ~IZKRMorphSpaceFactory() = default;
    // Null without memory.
    virtual ZKURefCountedPtr<IZKRMorphSpace> create(ZKUResourceName const& name,
                                                    IZKPropertyMap const& map) const = 0;
};
