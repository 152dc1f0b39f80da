/*
 * Builds the wave action from a description, which supplies the graph, the table and the names.
 * Only the variables' names are resolved here; their values are read when the action runs.
 */
#include "logic/rules/ZKHavokFloatWaveInterpolatorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKHavokFloatWaveInterpolator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKHavokFloatWaveInterpolatorFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // Everything below dereferences the description.
    if (!description)
    {
        return nullptr;
    }
    // The name passed on when the description gives no variable; one static token serves all
    // calls.
    static ZKStringToken const sNone;
    ZKPropertyKey const& zero = ZKPropertyConstant::kZeroPropertyKey;
    return new (kAllocBucketGeneral) ZKHavokFloatWaveInterpolator(
        mTime, ZKVariableTableRef::read(*description), ZKBehaviorGraphAction::readGraph(*description),
        description->getStringToken(kVariableNameToken, sNone),
        description->getPropertyKey(kAmplitudeToken, zero),
        description->getPropertyKey(kFrequencyToken, zero), description->getPropertyKey(kOffsetToken, zero));
}
