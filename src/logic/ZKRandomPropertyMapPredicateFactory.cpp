/*
 * Builds a chance predicate from a description, handing it the factory's random source.
 */
#include "logic/ZKRandomPropertyMapPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKRandomPropertyMapPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKRandomPropertyMapPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    // Reading through a pointer tells a missing chance, which builds nothing, from a stored 0,
    // which builds a predicate.
    float const* const chance =
        static_cast<IZKPropertyMap const&>(description).getPropertyPointerConst<float>(kChanceToHitToken);
    if (chance == nullptr)
    {
        return nullptr;
    }
    // The chance is copied unclamped.
    return new (IZKPropertyMapPredicate::kAllocBucketPredicates)
        ZKRandomPropertyMapPredicate(mRandom, *chance);
}
