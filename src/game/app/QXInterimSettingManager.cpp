/*
 * Listens for one message type only, so processMessage need not look at what arrives: each
 * delivery tells ResetShutdownHandler that the save is done.
 */
#include "game/app/QXInterimSettingManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/platform/ResetShutdownHandler.h"
#include "game/app/registry/QXMessageTypes.h"

QXInterimSettingManager::QXInterimSettingManager(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(QXMessageTypes::UnloadSettingAndSaveToExit, this);
}

void QXInterimSettingManager::processMessage(ZKUMessage const&)
{
    ResetShutdownHandler::saveDone();
}
