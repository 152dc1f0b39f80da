/*
 * Builds a range predicate from a description map, or gives null when it names no key to test.
 */
#include "logic/ZKFloatRangePropertyMapPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKFloatRangePropertyMapPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <limits>

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKFloatRangePropertyMapPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    IZKPropertyMap const& read = description;
    ZKPropertyKey const* const key = read.getPropertyPointerConst<ZKPropertyKey>(kPropertyKeyToken);
    if (key == nullptr)
    {
        return nullptr;
    }
    // Stands for a bound key that is left out, which leaves the stored bound in force.
    ZKPropertyKey const& none = ZKPropertyKey::getNullPropertyKey();
    // The lower default is lowest(), since min() is the smallest positive normal float and would
    // reject zero and negatives. With all bounds left out each finite value passes, while an
    // infinity fails.
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates) ZKFloatRangePropertyMapPredicate(
        *key, read.getPropertyKey(kMinValueKeyToken, none), read.getPropertyKey(kMaxValueKeyToken, none),
        read.getFloat(kMinValueToken, std::numeric_limits<float>::lowest()),
        read.getFloat(kMaxValueToken, std::numeric_limits<float>::max()));
}
