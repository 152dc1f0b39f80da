/*
 * Turns a property map description into a reference-counted build tag predicate, or reports the
 * problem and returns null when a required value is absent.
 */
#include "game/entity/QXEntityMatchesBuildTagPredicateFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntityMatchesBuildTagPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
QXEntityMatchesBuildTagPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    IZKPropertyMap const& data = description;
    ZKPropertyKey const* const key = data.getPropertyPointerConst<ZKPropertyKey>(kPropertyKeyToken);
    ZKStringToken const* const tag = data.getPropertyPointerConst<ZKStringToken>(kMatchingTagToken);
    // Both pointers are dereferenced below, so this check has to come first. The result is null
    // after a report, which callers have to expect.
    if (key == nullptr || tag == nullptr)
    {
        mErrors.report("An \"EntityMatchesBuildTag\" predicate needs \"PropertyKey\" and \"MatchingTag\": "
                       "none is made.");
        return nullptr;
    }
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates) QXEntityMatchesBuildTagPredicate(*key, *tag, true);
}
