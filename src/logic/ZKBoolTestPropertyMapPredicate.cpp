/*
 * Compares one bool of the checked map with the expected value.
 */
#include "logic/ZKBoolTestPropertyMapPredicate.h"

#include "property/value/IZKPropertyMap.h"

bool ZKBoolTestPropertyMapPredicate::check(IZKPropertyMap& map)
{
    IZKPropertyMap const& checked = map;
    return checked.getBool(mKey, false) == mExpected;
}
