/*
 * Listens on the bus between activation and deactivation, and passes on a message only when its
 * type, its payload and its player all match.
 */
#include "input/ZKForwardMessageInputHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

void ZKForwardMessageInputHandler::activate()
{
    getMessageHandler().subscribeToMessage(mInType, this);
}

void ZKForwardMessageInputHandler::deactivate()
{
    getMessageHandler().unsubscribeToMessage(mInType, this);
}

// The payload kind is tested before the unchecked cast. For player 0 the id fallback is ~0, which
// is -1, so a map without an id is dropped.
void ZKForwardMessageInputHandler::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != mInType || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    // A map without PlayerID answers the fallback, which is never this player.
    if (!map || map->getInt(kPlayerIDToken, ~mPlayerId) != mPlayerId)
    {
        return;
    }
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(mOutType, map));
}
