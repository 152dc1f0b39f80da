/*
 * Splits the filling of the message in two: the sender is written here once, and the perceived
 * entity is added by the action at each execution. Both write to the payload of the same message
 * object.
 */
#include "logic/rules/ZKSendMessageWithPerceivedEntityActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKSendMessageWithPerceivedEntityAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

IZKAction*
ZKSendMessageWithPerceivedEntityActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKURefCountedPtr<ZKUMessage> const message = readMessage(*description);
    // The kind is tested before the cast, because only a property-map message has a payload to
    // fill.
    ZKURefCountedPtr<IZKPropertyMap> const payload =
        message && message->isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage&>(*message).getVal()
                                                   : nullptr;
    if (payload)
    {
        payload->setProperty(kFirstEntityToken, ZKComparisonDescription::readEntity(*description),
                             kAllocBucketGeneral);
    }
    // A missing message does not stop the build; the action then does nothing when executed.
    return new (kAllocBucketGeneral) ZKSendMessageWithPerceivedEntityAction(
        mBus, message,
        ZKComparisonDescription::readEntityComponent<ZKPerceptionInfoContainer>(
            *description, kPerceptionInfoContainerToken),
        description->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None));
}
