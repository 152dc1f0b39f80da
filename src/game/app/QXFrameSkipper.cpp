#include "game/app/QXFrameSkipper.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/render/IQXAppRenderer.h"

QXFrameSkipper::QXFrameSkipper(IZKUMessageHandler& bus, IQXAppRenderer& renderer)
    : ZKUListener(bus), mRenderer(renderer)
{
    bus.subscribeToMessage(ZKAMsg::SettingActivated, this);
}

QXFrameSkipper::~QXFrameSkipper()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingActivated, this);
}

void QXFrameSkipper::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingActivated)
    {
        mRenderer.skipFrames(kFramesSkippedAfterActivation);
    }
}
