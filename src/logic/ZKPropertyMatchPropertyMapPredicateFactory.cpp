/*
 * Reads the tested key and expected value from a description and builds a predicate that holds
 * copies of both, so it does not depend on the description afterwards.
 */
#include "logic/ZKPropertyMatchPropertyMapPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKPropertyMatchPropertyMapPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKPropertyMatchPropertyMapPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    constexpr eAllocBucket kBucket = IZKPropertyMapPredicate::kAllocBucketPredicates;
    IZKPropertyMap const& read = description;
    ZKPropertyKey const* const key = read.getPropertyPointerConst<ZKPropertyKey>(kPropertyKeyToken);
    // A missing key leaves expected null as well, so the single test below covers both cases.
    ZKPropertyValue* const expected =
        key != nullptr ? ZKPropertyValueFactory::private_create_calledFromMacro(kBucket, read[*key])
                       : nullptr;
    if (expected == nullptr)
    {
        return nullptr;
    }
    auto* const predicate = new (kBucket)
        ZKPropertyMatchPropertyMapPredicate(*key, expected, read.getBool(kBoolValueToken, true));
    // Ownership of expected passes only to a constructed predicate; when the allocation fails, the
    // copy must be freed here.
    if (predicate == nullptr)
    {
        delete expected;
    }
    return predicate;
}
