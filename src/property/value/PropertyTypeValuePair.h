#pragma once
#include "property/keys/ZKPropertyType.h"

#include <functional>

class ZKPropertyValue;

// A value together with its declared type, as vectors and pairs keep them: their elements have no
// keys that the key-to-type map could resolve.
struct PropertyTypeValuePair
{
    ZKPropertyType type;
    ZKPropertyValue* value;

    bool operator==(PropertyTypeValuePair const& other) const
    {
        return type == other.type && value == other.value;
    }
    // By type, then by value address: an order for look-up tables only.
    bool operator<(PropertyTypeValuePair const& other) const
    {
        return type != other.type ? type < other.type : std::less<ZKPropertyValue*>()(value, other.value);
    }
};
