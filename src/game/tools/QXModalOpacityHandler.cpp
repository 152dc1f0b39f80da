/*
 * Sends the player's cursor opacity to the bus when a modal mode begins and ends. The inventory
 * messages only set a flag, which activate() reads; a change of the inventory screen during the
 * mode sends nothing by itself. All requests go through sendOpacity() and one property map that is
 * made in the constructor. If that map could not be made, no opacity is sent.
 */
#include "game/tools/QXModalOpacityHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kQXModalOpacityHandlerBucket = static_cast<eAllocBucket>(13);
constexpr int kQXModalOpacityHandlerOpaque = 100;
} // namespace

QXModalOpacityHandler::QXModalOpacityHandler(IZKUMessageHandler& bus, int player, int opacity)
    : ZKUListener(bus), mMessage(ZKPropertyMapFactory().createPropertyMap(kQXModalOpacityHandlerBucket)), mOpacity(opacity)
{
    if (mMessage)
    {
        // The player never changes, so it is set once, and sendOpacity() replaces only the opacity
        // value.
        mMessage->setProperty(kPlayerIDToken, player, kQXModalOpacityHandlerBucket);
    }
    bus.subscribeToMessage(QXMessageTypes::InventoryScreenActivated, this);
    bus.subscribeToMessage(QXMessageTypes::InventoryScreenDeactivated, this);
}

QXModalOpacityHandler::~QXModalOpacityHandler()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::InventoryScreenActivated, this);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::InventoryScreenDeactivated, this);
}

void QXModalOpacityHandler::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::InventoryScreenActivated)
    {
        mInventoryUp = true;
    }
    else if (message.getTypeId() == QXMessageTypes::InventoryScreenDeactivated)
    {
        mInventoryUp = false;
    }
}

void QXModalOpacityHandler::activate()
{
    // A mode that is already opaque has nothing to dim. With an opacity of 40, activate() sends 40
    // and deactivate() sends 100; with 100, neither sends anything.
    if (!mInventoryUp && mOpacity != kQXModalOpacityHandlerOpaque)
    {
        sendOpacity(mOpacity);
    }
}

void QXModalOpacityHandler::deactivate()
{
    // The inventory flag is left out here on purpose of order: it may have changed since
    // activate(), and a dimmed cursor must still be restored.
    if (mOpacity != kQXModalOpacityHandlerOpaque)
    {
        sendOpacity(kQXModalOpacityHandlerOpaque);
    }
}

void QXModalOpacityHandler::sendOpacity(int opacity)
{
    if (mMessage)
    {
        mMessage->setProperty(kIntValueToken, opacity, kQXModalOpacityHandlerBucket);
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetCursorOpacity, mMessage));
    }
}
