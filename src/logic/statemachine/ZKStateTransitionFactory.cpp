/*
 * Builds a state transition from its property map: the condition is looked up first and turned
 * into a comparison, and the target is read last.
 */
#include "logic/statemachine/ZKStateTransitionFactory.h"

#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/statemachine/ZKStateTransition.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKStateTransitionFactory::ZKStateTransitionFactory(IZKComparisonFactoryManager& comparisons)
    : mComparisons(comparisons), mConditionLookUp(kConditionToken, kConditionReferenceToken)
{
}

IZKStateTransition* ZKStateTransitionFactory::createTransition(ZKURefCountedPtr<IZKPropertyMap> map,
                                                               ZKURefCountedPtr<IZKPropertyMap> extraData)
{
    ZKURefCountedPtr<IZKPropertyMap> const condition = mConditionLookUp.doLookUp(map, extraData);
    IZKComparison* const comparison = condition ? mComparisons.create(condition) : nullptr;
    // ZKStateTransition calls its comparison without a null check, so no transition is made
    // without one.
    if (comparison == nullptr)
    {
        return nullptr;
    }
    // A missing key gives the default token as the target, not a failure.
    ZKStringToken const target = map->getStringToken(kOutStateIDToken, ZKStringToken());
    return new ZKStateTransition(ZKIdentifier(target), comparison);
}
