/*
 * Reads the table, the two bound names and the flags, and passes them to a countdown that draws
 * its first time while being constructed.
 */
#include "logic/rules/ZKRandomCountdownComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKRandomCountdownComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKComparison* ZKRandomCountdownComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKPropertyKey const& zero = ZKPropertyConstant::kZeroPropertyKey;
    // A missing table does not stop the build: the countdown then stays disabled, so it never
    // passes with the default "TestValueBool" of true and passes at every check with false.
    return new (kAllocBucketGeneral) ZKRandomCountdownComparison(
        ZKVariableTableRef::read(*description), description->getPropertyKey(kMinTimeToken, zero),
        description->getPropertyKey(kMaxTimeToken, zero),
        description->getBool(kIgnoreInitialMinTimeToken, false),
        description->getBool(kTestValueBoolToken, true), mTimekeeper);
}
