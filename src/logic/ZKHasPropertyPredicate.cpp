/*
 * Tests for presence alone, whatever the value's type or content.
 */
#include "logic/ZKHasPropertyPredicate.h"

#include "property/value/IZKPropertyMap.h"

bool ZKHasPropertyPredicate::check(IZKPropertyMap& map)
{
    return static_cast<IZKPropertyMap const&>(map)[mKey].getBaseValue() != nullptr;
}
