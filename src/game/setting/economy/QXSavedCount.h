#pragma once
#include "property/value/IZKPropertyMap.h"

#include <cmath>
#include <limits>

// Counts read back from a save, which is outside input: a negative or non-finite number stored
// where a count belongs reads as 0 rather than as a huge unsigned value.
class QXSavedCount
{
public:
    static unsigned int read(IZKPropertyMap const& map, ZKPropertyKey const& key)
    {
        ZKPropertyValue const& stored = map[key];
        if (int const* const signedValue = stored.tryGet<int>())
        {
            return *signedValue < 0 ? 0u : static_cast<unsigned int>(*signedValue);
        }
        if (float const* const real = stored.tryGet<float>())
        {
            constexpr float kLargest = static_cast<float>(std::numeric_limits<unsigned int>::max());
            return std::isfinite(*real) && *real > 0.0f && *real < kLargest ? static_cast<unsigned int>(*real) : 0u;
        }
        return map.getUnsignedInt(key, 0u);
    }
};
