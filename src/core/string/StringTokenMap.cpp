/*
 * Stores pairs of names in an ordered map and looks values up by key.
 */
#include "core/string/StringTokenMap.h"

void StringTokenMap::addEntry(ZKStringToken const& key, ZKStringToken const& value)
{
    mMap.insert_or_assign(key, value);
}

ZKStringToken const& StringTokenMap::getValue(ZKStringToken const& key) const
{
    auto const found = mMap.find(key);
    // The result refers into the map, so a later addEntry for the same key changes what the caller
    // sees.
    return found != mMap.end() ? found->second : ZKStringToken::sEmptyString;
}
