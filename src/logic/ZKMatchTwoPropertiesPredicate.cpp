#include "logic/ZKMatchTwoPropertiesPredicate.h"

#include "property/value/IZKPropertyMap.h"

bool ZKMatchTwoPropertiesPredicate::check(IZKPropertyMap& map)
{
    IZKPropertyMap const& checked = map;
    // Two missing values are two null properties, which compare equal.
    bool const equal = !checked[mFirst].isNotEqual(checked[mSecond]);
    return equal == mOutcome;
}
