/*
 * Writes what is known of a perception into one property map and dispatches that map as a message
 * of the requested type. sendAchievementEventWithPerceptionInfo() goes through fill() and then
 * sendAchievementEvent(), which sends the map as it stands. The map lives as long as the sender,
 * and the message handler is held by reference, so it must outlive the sender.
 */
#include "logic/tasks/ZKAAchievementEventSender.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKAAchievementEventSender::ZKAAchievementEventSender(IZKUMessageHandler& messageHandler)
    : ZKAAchievementEventSender(messageHandler,
                                ZKPropertyMapFactory().createPropertyMap(kAllocBucketEventData))
{
}

// A caller that keeps its own pointer shares this map and sees the values fill() writes.
ZKAAchievementEventSender::ZKAAchievementEventSender(IZKUMessageHandler& messageHandler,
                                                     ZKURefCountedPtr<IZKPropertyMap> eventData)
    : mMessageHandler(messageHandler), mEventData(std::move(eventData))
{
}

void ZKAAchievementEventSender::sendAchievementEvent(unsigned int type)
{
    mMessageHandler.dispatchMessage(ZKPropertyMapMessage(type, mEventData));
}

void ZKAAchievementEventSender::sendAchievementEventWithPerceptionInfo(unsigned int type,
                                                                       ZKPerceptionInfo const& perceptionInfo)
{
    // Without a map there is nothing to fill, yet the event still goes out, with a null map.
    if (mEventData)
    {
        fill(perceptionInfo);
    }
    sendAchievementEvent(type);
}

void ZKAAchievementEventSender::fill(ZKPerceptionInfo const& perceptionInfo)
{
    // Both a non-zero GUID and an object from getConst() are needed before the key is written.
    if (perceptionInfo.object.getGUID() != 0 && perceptionInfo.object.getConst() != nullptr)
    {
        mEventData->setProperty(kGUIDToken, perceptionInfo.object.getGUID(), kAllocBucketValues);
    }
    if (!perceptionInfo.behaviorEvent.empty())
    {
        mEventData->setProperty(kBehaviorIDToken, ZKIdentifier(perceptionInfo.behaviorEvent),
                                kAllocBucketValues);
    }
    if (IZKEntity const* const associated = perceptionInfo.parent.getConst())
    {
        mEventData->setProperty(kAssociatedEntityTypeToken, associated->getDescriptionName(),
                                kAllocBucketValues);
    }
}
