#pragma once
#include "property/keys/ZKPropertyType.h"

class ZKPropertyKey;
class ZKPropertyValue;

// Receives the properties of a container, one call per property. Maps report the type Unknown;
// visitors that need declared types look keys up in the key-to-type map.
class IZKPropertyVisitor
{
public:
    virtual ~IZKPropertyVisitor() = default;
    virtual void handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                ZKPropertyValue const& value) = 0;
};
