/*
 * Keeps the GUIDs of the animals being hand-fed, so that the count is simply the size of the list.
 * Three bus messages drive it, and nothing is polled.
 */
#include "ai/JVRHandFeedingTracker.h"

#include "ai/JVRMsg.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>

JVRHandFeedingTracker::JVRHandFeedingTracker(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    // Only spares early reallocations; the list may grow past 10.
    mAnimals.reserve(10);
    bus.subscribeToMessage(ZKAMsg::SettingDeactivated, this);
    bus.subscribeToMessage(JVRMsg::AnimalStartedHandFeeding, this);
    bus.subscribeToMessage(JVRMsg::AnimalFinishedHandFeeding, this);
}

void JVRHandFeedingTracker::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingDeactivated)
    {
        mAnimals.clear();
        return;
    }
    // The cast below is valid only for property map messages.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    unsigned int const animal = map ? map->getEntityHandle(kSecondEntityToken, ZKEntityHandle::Null).getGUID()
                                    : ZKEntityHandle::Null.getGUID();
    auto const found = std::ranges::find(mAnimals, animal);
    // The search result guards both branches: start, start, finish for one animal leaves it out of
    // the list, and a finish without a start changes nothing.
    if (message.getTypeId() == JVRMsg::AnimalStartedHandFeeding && found == mAnimals.end())
    {
        mAnimals.push_back(animal);
    }
    else if (message.getTypeId() == JVRMsg::AnimalFinishedHandFeeding && found != mAnimals.end())
    {
        mAnimals.erase(found);
    }
}
