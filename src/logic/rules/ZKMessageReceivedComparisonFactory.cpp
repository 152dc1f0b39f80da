/*
 * Reads the message type, the entity and two switches from a description and passes them, with the
 * bus and timekeeper it was given, to a new comparison.
 */
#include "logic/rules/ZKMessageReceivedComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKMessageReceivedComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

IZKComparison* ZKMessageReceivedComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // The entity is passed on unchecked, because the subscription falls back to untargeted
    // listening when it is not valid.
    return new (kAllocBucketGeneral) ZKMessageReceivedComparison(
        description->getUnsignedInt(kMessageTypeIdToken, 0u), mBus, mTimekeeper,
        ZKComparisonDescription::readEntity(*description), description->getBool(kTargetedToken, false),
        description->getBool(kTimedToken, false));
}
