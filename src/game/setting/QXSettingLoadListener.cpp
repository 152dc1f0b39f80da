/*
 * Subscribes to SettingActivated on the bus and sets mLoaded at the first such message; nothing
 * here clears it again.
 */
#include "game/setting/QXSettingLoadListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"

QXSettingLoadListener::QXSettingLoadListener(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(ZKAMsg::SettingActivated, this);
}

void QXSettingLoadListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingActivated)
    {
        mLoaded = true;
    }
}
