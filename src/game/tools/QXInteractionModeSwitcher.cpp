/*
 * Listens for mode requests from construction to destruction and writes the requested token into a
 * mode object owned elsewhere, which must therefore outlive this listener.
 */
#include "game/tools/QXInteractionModeSwitcher.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKIdentifier.h"
#include "input/ZKInteractionModeType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXInteractionModeSwitcher::QXInteractionModeSwitcher(ZKInteractionModeType& mode, IZKUMessageHandler& bus,
                                                     int player)
    : ZKUListener(bus), mMode(mode), mPlayer(player)
{
    bus.subscribeToMessage(ZKAMsg::SetInteractionMode, this);
}

QXInteractionModeSwitcher::~QXInteractionModeSwitcher()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SetInteractionMode, this);
}

void QXInteractionModeSwitcher::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    // A message of another class gives a null request and is dropped along with an empty map.
    IZKPropertyMap const* const map = request != nullptr ? request->getVal().get() : nullptr;
    // A map without a player id reads as -1, so it does not match a player numbered 0 or above.
    if (map == nullptr || map->getInt(kPlayerIDToken, -1) != mPlayer)
    {
        return;
    }
    if (ZKIdentifier const* const mode = map->getPropertyPointerConst<ZKIdentifier>(kInteractionModeToken))
    {
        mMode.setToken(*mode);
    }
}
