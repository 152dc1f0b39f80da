/*
 * Reads the percentage and builds the dice roll. A null description is not refused here: it gives
 * a chance of 0, so the caller gets a comparison that never passes.
 */
#include "logic/rules/ZKRandomChanceComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKRandomChanceComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKComparison* ZKRandomChanceComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    int const percent = description ? description->getInt(kPercentChanceToken, 0) : 0;
    return new (kAllocBucketGeneral) ZKRandomChanceComparison(percent);
}
