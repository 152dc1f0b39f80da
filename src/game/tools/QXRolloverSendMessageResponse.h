#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "game/tools/IQXRolloverInputResponse.h"

class IZKPropertyMap;
class IZKUMessageHandler;

// Sends the message of the map's "MessageResponse": at the picked entity when targeted, else to
// every subscriber. Without a message it sends nothing.
class QXRolloverSendMessageResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverSendMessageResponse(IZKUMessageHandler& bus, IZKPropertyMap const& map, bool targeted);

    void activate() override {}
    void deactivate() override {}
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<ZKUMessage> mMessage;
    bool mTargeted;
};
