/*
 * Sends one message on the bus when the bottle goes live and another when it stops.
 */
#include "game/tools/QXBottle.h"

#include "ai/JVRMsg.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"

void QXBottle::activate()
{
    mBus.dispatchMessage(ZKUMessage(JVRMsg::BottleActivated));
}

void QXBottle::deactivate()
{
    mBus.dispatchMessage(ZKUMessage(JVRMsg::BottleDeactivated));
}
