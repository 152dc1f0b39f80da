/*
 * Tests a float of the checked map against two bounds, either of which the map itself may supply.
 */
#include "logic/ZKFloatRangePropertyMapPredicate.h"

#include "property/value/IZKPropertyMap.h"

ZKFloatRangePropertyMapPredicate::ZKFloatRangePropertyMapPredicate(ZKPropertyKey const& key,
                                                                   ZKPropertyKey const& minimumKey,
                                                                   ZKPropertyKey const& maximumKey,
                                                                   float minimum, float maximum)
    : mKey(key), mMinimumKey(minimumKey), mMaximumKey(maximumKey), mMinimum(minimum), mMaximum(maximum)
{
}

bool ZKFloatRangePropertyMapPredicate::check(IZKPropertyMap& map)
{
    IZKPropertyMap const& checked = map;
    float const* const value = checked.getPropertyPointerConst<float>(mKey);
    // The stored bounds are the fallback. With 0 and 10 stored, a value of 7 passes, but it fails
    // on a map that holds 5 under the maximum key.
    return value != nullptr && checked.getFloat(mMinimumKey, mMinimum) <= *value &&
           *value <= checked.getFloat(mMaximumKey, mMaximum);
}
