/*
 * Turns a description into a listening comparison in one step: the new object subscribes itself to
 * mBus in its constructor, so it can record messages before its first check. A null description
 * yields null and subscribes nothing.
 */
#include "logic/rules/ZKPropertyMapMessageComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKPropertyMapMessageComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

IZKComparison*
ZKPropertyMapMessageComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKPropertyMapMessageComparison(
        description->getUnsignedInt(kMessageTypeIdToken, 0u), mBus,
        description->getPropertyMapConst(kPropertyMapValueToken),
        ZKComparisonDescription::readEntity(*description), description->getBool(kTargetedToken, false));
}
