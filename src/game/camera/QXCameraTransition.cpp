/*
 * Keeps a camera subscribed to the start message for its whole lifetime and hands what it receives
 * to its controller, which holds the flight's state.
 */
#include "game/camera/QXCameraTransition.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKCameraController.h"

QXCameraTransition::QXCameraTransition(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus)
    : ZKCameraBase(description), ZKUListener(bus)
{
    bus.subscribeToMessage(ZKAMsg::StartCameraTransition, this);
}

QXCameraTransition::~QXCameraTransition()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::StartCameraTransition, this);
}

void QXCameraTransition::processMessage(ZKUMessage const& message)
{
    // Without a controller the message is dropped, not kept for later.
    if (IZKCameraController* const controller = getController())
    {
        controller->processMessage(message);
    }
}
