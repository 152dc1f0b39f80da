#pragma once
#include "property/keys/ZKPropertyType.h"

class ZKPropertyKey;
class ZKPropertyValue;

// A container that takes ownership of values offered under a key and a type. The container may
// keep another value object than the one offered; value then points at the one it keeps.
class IZKPropertyCollection
{
public:
    virtual ~IZKPropertyCollection() = default;
    virtual void insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue*& value) = 0;
};
