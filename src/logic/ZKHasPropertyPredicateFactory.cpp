/*
 * Builds a presence test from the property key in a description map.
 */
#include "logic/ZKHasPropertyPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKHasPropertyPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKHasPropertyPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    ZKPropertyKey const* const key = static_cast<IZKPropertyMap const&>(description)
                                         .getPropertyPointerConst<ZKPropertyKey>(kPropertyKeyToken);
    // Without a key there is nothing to look for, so the caller must expect null.
    if (key == nullptr)
    {
        return nullptr;
    }
    // The predicate keeps its own copy of the key and does not need the description afterwards.
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates) ZKHasPropertyPredicate(*key);
}
