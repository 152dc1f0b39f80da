/*
 * Builds a bool test from a description map, or gives null when the description names no key.
 */
#include "logic/ZKBoolTestPropertyMapPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKBoolTestPropertyMapPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKBoolTestPropertyMapPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    IZKPropertyMap const& read = description;
    ZKPropertyKey const* const key = read.getPropertyPointerConst<ZKPropertyKey>(kPropertyKeyToken);
    if (key == nullptr)
    {
        return nullptr;
    }
    // With "BoolValue" left out the predicate expects true, so a map that lacks the tested bool
    // fails.
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates)
        ZKBoolTestPropertyMapPredicate(*key, read.getBool(kBoolValueToken, true));
}
