/*
 * Turns a saved number of type int, float or unsigned int into a count from 0 to kLargestCount.
 */
#include "game/setting/economy/QXSavedCount.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>

unsigned int QXSavedCount::read(IZKPropertyMap const& map, ZKPropertyKey const& key, IZKErrorHandler& errors)
{
    ZKPropertyValue const& stored = map[key];
    // A double holds every 32-bit integer exactly, so the limit is checked before narrowing;
    // casting a float of 5e9 straight to unsigned int would be undefined.
    double count = map.getUnsignedInt(key, 0u);
    if (int const* const signedValue = stored.tryGet<int>())
    {
        count = *signedValue < 0 ? 0.0 : *signedValue;
    }
    else if (float const* const real = stored.tryGet<float>())
    {
        count = std::isfinite(*real) && *real > 0.0f ? *real : 0.0;
    }
    // 1000000 is kept and 1000001 becomes 0; a fraction is cut, so 2.7 gives 2.
    if (count <= kLargestCount)
    {
        return static_cast<unsigned int>(count);
    }
    ZKString text;
    text.printf("Economy save: the count \"%s\" of %.0f is more than a game reaches (%u); it is taken as 0.",
                key.getToken().getStr().c_str(), count, kLargestCount);
    errors.report(text.c_str());
    return 0u;
}
