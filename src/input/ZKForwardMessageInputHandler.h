#pragma once
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"

// While active, re-sends one player's messages of one type as another type carrying the same
// property map.
class ZKForwardMessageInputHandler : public ZKUListener, public IZKAInputHandler
{
public:
    ZKForwardMessageInputHandler(IZKUMessageHandler& bus, unsigned int inType, unsigned int outType, int playerId)
        : ZKUListener(bus), mInType(inType), mOutType(outType), mPlayerId(playerId)
    {
    }

    void activate() override;
    void deactivate() override;
    void update() override {}
    // Only property-map messages whose PlayerID is this handler's player are forwarded.
    void processMessage(ZKUMessage const& message) override;

private:
    unsigned int mInType;
    unsigned int mOutType;
    int mPlayerId;
};
