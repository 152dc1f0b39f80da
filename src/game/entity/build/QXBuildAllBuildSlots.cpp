/*
 * Furnishes a setting through a chain of messages the listener sends to itself. The start message
 * stores the wanted number of cycles and resets the counter, the cycle message runs a pass over
 * the filled slots until that number is reached, and the child-slot message then repeats over the
 * empty slots while a pass still fills something. The counters, the slot list and the request map
 * are members shared by all these steps.
 */
#include "game/entity/build/QXBuildAllBuildSlots.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXBuildSlots.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kRequestBucket = static_cast<eAllocBucket>(31);
constexpr eAllocBucket kQueuedBucket = static_cast<eAllocBucket>(13);
// The constructor and the destructor both loop over this list, so a message added here is
// subscribed and unsubscribed alike.
unsigned int const* const kListened[] = {&ZKAMsg::BuildAllSlots, &ZKAMsg::CycleAllBuildSlots,
                                         &ZKAMsg::BuildAllChildSlots};
} // namespace

QXBuildAllBuildSlots::QXBuildAllBuildSlots(IZKUMessageHandler& bus, IZKSettingManager const& settings)
    : ZKUListener(bus), mSettings(settings), mRequest(ZKPropertyMapFactory().createPropertyMap(kRequestBucket))
{
    for (unsigned int const* type : kListened)
    {
        bus.subscribeToMessage(*type, this);
    }
}

QXBuildAllBuildSlots::~QXBuildAllBuildSlots()
{
    for (unsigned int const* type : kListened)
    {
        getMessageHandler().unsubscribeToMessage(*type, this);
    }
}

void QXBuildAllBuildSlots::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::BuildAllSlots && message.isPropertyMapMessage())
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        // Without a map or a tier no cycle is wanted, and the run goes straight on to the empty
        // slots.
        mCyclesWanted = map ? map->getInt(kBuildableTierToken, 0) : 0;
        mCyclesDone = 0;
        getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::CycleAllBuildSlots));
    }
    else if (type == ZKAMsg::CycleAllBuildSlots)
    {
        // With 2 wanted, passes run at counts 0 and 1, and the third message moves on to the empty
        // slots.
        if (mCyclesDone < mCyclesWanted)
        {
            findBuildableEntities(true);
            ++mCyclesDone;
            // Queued rather than dispatched, so the next pass does not run nested inside this one.
            queue(ZKAMsg::CycleAllBuildSlots);
        }
        else
        {
            queue(ZKAMsg::BuildAllChildSlots);
        }
    }
    else if (type == ZKAMsg::BuildAllChildSlots && findBuildableEntities(false))
    {
        queue(ZKAMsg::BuildAllChildSlots);
    }
}

bool QXBuildAllBuildSlots::findBuildableEntities(bool filled)
{
    // Slots from the last pass may have been destroyed since, so none are carried over.
    mSlots.clear();
    QXBuildSlots::findEntitiesWith(mSettings, kBuildingPointToken, mSlots);
    bool built = false;
    // The request may destroy and make entities, so each slot is looked at before its request.
    for (IZKEntity const* const slot : mSlots)
    {
        if ((QXBuildSlots::itemOf(*slot) != nullptr) != filled)
        {
            continue;
        }
        requestBuild(*slot);
        // Looks the item up again after the request, which counts only if the request has been
        // handled by the time dispatchMessage returns. The cycle passes ignore this result.
        built = built || QXBuildSlots::itemOf(*slot) != nullptr;
    }
    return built;
}

void QXBuildAllBuildSlots::requestBuild(IZKEntity const& slot)
{
    if (!mRequest)
    {
        return;
    }
    // One map serves every request, so each call overwrites the GUID of the slot before it.
    mRequest->setProperty(kGUIDToken, slot.getId(), kRequestBucket);
    mRequest->setProperty(kPlayerIDToken, 0, kRequestBucket);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::BuildNextItemInSlot, mRequest));
}

void QXBuildAllBuildSlots::queue(unsigned int type)
{
    // Allocated on the heap because a queued message must outlive this call.
    getMessageHandler().enqueueMessage(new (kQueuedBucket) ZKUMessage(type));
}
