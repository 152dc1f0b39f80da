/*
 * Tests one property of a map against an owned expected value and compares the result with the
 * wanted outcome.
 */
#include "logic/ZKPropertyMatchPropertyMapPredicate.h"

#include "property/value/IZKPropertyMap.h"

ZKPropertyMatchPropertyMapPredicate::ZKPropertyMatchPropertyMapPredicate(ZKPropertyKey const& key,
                                                                         ZKPropertyValue* expected,
                                                                         bool outcome)
    : mKey(key), mpExpected(expected), mOutcome(outcome)
{
}

ZKPropertyMatchPropertyMapPredicate::~ZKPropertyMatchPropertyMapPredicate()
{
    delete mpExpected;
}

bool ZKPropertyMatchPropertyMapPredicate::check(IZKPropertyMap& map)
{
    ZKPropertyValue const& value = static_cast<IZKPropertyMap const&>(map)[mKey];
    // The missing-value test comes first and yields false, so with an outcome of false a map
    // without the key passes.
    bool const equal = value.getBaseValue() != nullptr && !mpExpected->isNotEqual(value);
    return equal == mOutcome;
}
