/*
 * Gathers the settings of a string comparison from its description and builds it on the variable
 * table the description refers to. The table must have been written into the description
 * beforehand, as ZKComparisonGroupFactory does for its members.
 */
#include "logic/rules/ZKDynamicStringComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKDynamicStringComparison.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKComparison* ZKDynamicStringComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    IZKPropertyMap* const table = description ? ZKVariableTableRef::read(*description) : nullptr;
    if (table == nullptr)
    {
        return nullptr;
    }
    // Created on the first call that gets this far and then shared, as the fallback for a
    // description without a test token.
    static ZKStringToken const sEmpty;
    return new (kAllocBucketGeneral) ZKDynamicStringComparison(
        mTimekeeper, table,
        description->getPropertyKey(kVariableToTestToken, ZKPropertyConstant::kZeroPropertyKey),
        description->getStringToken(kTestValueStringToken, sEmpty),
        description->getBool(kNotEqualTestToken, false), ZKValueTestSettings::thresholdMode(*description),
        ZKValueTestSettings::resetTime(*description));
}
