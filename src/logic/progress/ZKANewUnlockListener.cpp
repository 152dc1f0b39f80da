/*
 * Translates two broadcast messages into calls on the manager of new markers. The constructor
 * subscribes to both; processMessage then reads the item's id from the payload and picks the call
 * by the message's type. Messages that yield no valid id are dropped before the type is looked at.
 */
#include "logic/progress/ZKANewUnlockListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "logic/progress/IZKNewManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKANewUnlockListener::ZKANewUnlockListener(IZKNewManager& newManager, IZKUMessageHandler& messageHandler)
    : ZKUListener(messageHandler), mNewManager(newManager)
{
    messageHandler.subscribeToMessage(ZKAMsg::UnlockEvent, this);
    messageHandler.subscribeToMessage(ZKAMsg::NewItemUsed, this);
}

void ZKANewUnlockListener::processMessage(ZKUMessage const& message)
{
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const payload = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
    // A message of another class, a null payload and a payload without the key end alike as the
    // invalid id, so the single check below covers them.
    ZKIdentifier const id =
        payload
            ? payload->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier)
            : ZKIdentifier::sInvalidIdentifier;
    if (!id.isValid())
    {
        return;
    }
    if (message.getTypeId() == ZKAMsg::UnlockEvent)
    {
        mNewManager.enableNew(id);
    }
    else if (message.getTypeId() == ZKAMsg::NewItemUsed)
    {
        mNewManager.disableNew(id);
    }
}
