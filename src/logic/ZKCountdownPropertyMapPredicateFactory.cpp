/*
 * Builds a countdown predicate from a description map, or gives null when the period is missing.
 */
#include "logic/ZKCountdownPropertyMapPredicateFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKCountdownPropertyMapPredicate.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKCountdownPropertyMapPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    IZKPropertyMap const& read = description;
    int const* const period = read.getPropertyPointerConst<int>(kIntValueToken);
    if (period == nullptr)
    {
        return nullptr;
    }
    // The id is what keeps counters apart: two countdowns that check the same map each find their
    // own remaining count there.
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates)
        ZKCountdownPropertyMapPredicate(mGuids.generateID(), *period, read.getBool(kBoolValueToken, true));
}
