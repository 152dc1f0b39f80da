#pragma once
// The save files of a fresh flash storage made at once, as the serializer's delayed message would
// make them, and the "creating data" notice it opened taken down by the next UI and bus updates.
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/QXUIManager.h"

inline void createSaveFilesAtOnce(QXServiceLayer& services)
{
    IZKUMessageHandler& bus = services.getMessageHandler();
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::CreateGameFilesNow));
    for (int frame = 0; frame < 2; ++frame)
    {
        services.getUIManager()->update();
        bus.update();
    }
}
