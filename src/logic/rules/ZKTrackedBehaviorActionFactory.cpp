/*
 * Turns a description into an action whose payload is a property map created for it, filled by
 * copying, so the description itself is only read. A null description, or a map that cannot be
 * created, gives null instead of an action.
 */
#include "logic/rules/ZKTrackedBehaviorActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessage.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKTrackedBehaviorAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"

IZKAction* ZKTrackedBehaviorActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload(
        ZKPropertyMapFactory().createPropertyMap(ZKUMessage::kAllocBucketMessages));
    if (!payload)
    {
        return nullptr;
    }
    if (ZKURefCountedConstPtr<IZKPropertyMap> const source = description->getPropertyMapConst(kPropMapToken))
    {
        ZKPropertyCopierVisitorShallow copier(*payload);
        source->acceptPropertyVisitor(copier);
    }
    // Set after the copy, so the live entity's id is written last even when the copied entries
    // hold the same key.
    if (IZKEntity const* const entity = ZKComparisonDescription::readLiveEntity(*description))
    {
        payload->setProperty(kTrackedEntityGUIDToken, entity->getId(), kAllocBucketGeneral);
    }
    return new (kAllocBucketGeneral) ZKTrackedBehaviorAction(payload, mBus);
}
