/*
 * Tells whether a build slot shows a default item and asks for its next one. swapPlayset changes
 * nothing itself: it sends a message with the slot's GUID and the player, and the swap is left to
 * whoever handles it.
 */
#include "game/entity/QXInExhibitPlayset.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/entity/QXHasDefaultPredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXInExhibitPlayset::QXInExhibitPlayset(ZKEntityHandle const& slot, ZKEntityHandle const& proxy,
                                       ZKIdentifier const& id, IZKUMessageHandler& bus)
    : mSlot(slot), mProxy(proxy), mID(id), mBus(bus)
{
}

bool QXInExhibitPlayset::isDefault() const
{
    // The predicate takes a map it could change but only reads it, so the const cast alters
    // nothing.
    IZKEntity* const slot = const_cast<IZKEntity*>(mSlot.getConst());
    return slot != nullptr && QXHasDefaultPredicate().check(*slot);
}

void QXInExhibitPlayset::swapPlayset(int playerID) const
{
    ZKPropertyMapMessage const message(QXMessageTypes::BuildNextItemInSlot, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const map = message.getVal();
    if (!map)
    {
        return;
    }
    // Filled in place through the message's own map, so this must precede the dispatch.
    map->setProperty(kGUIDToken, mSlot.getGUID(), kAllocBucketGeneral);
    map->setProperty(kPlayerIDToken, playerID, kAllocBucketGeneral);
    mBus.dispatchMessage(message);
}
