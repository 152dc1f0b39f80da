/*
 * Builds a predicate that compares two values of one map, from a description naming both keys.
 */
#include "logic/ZKMatchTwoPropertiesPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKMatchTwoPropertiesPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKMatchTwoPropertiesPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    IZKPropertyMap const& read = description;
    ZKPropertyKey const* const first = read.getPropertyPointerConst<ZKPropertyKey>(kFirstPropertyKeyToken);
    ZKPropertyKey const* const second = read.getPropertyPointerConst<ZKPropertyKey>(kSecondPropertyKeyToken);
    // A single key is not enough, so either one missing gives null.
    if (first == nullptr || second == nullptr)
    {
        return nullptr;
    }
    // A "BoolValue" of false turns the test round: the predicate then passes when the values
    // differ, also when just one of them is missing.
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates)
        ZKMatchTwoPropertiesPredicate(*first, *second, read.getBool(kBoolValueToken, true));
}
