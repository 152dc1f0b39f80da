#pragma once
#include "core/message/ZKUListener.h"

class IZKPropertyMap;
class ZKADelayTimer;

// The delay timer on the bus: "RegisterDelayCallback" and "UnRegisterDelayCallback" (a
// ZKADelayCallbackMessage) add and remove callbacks that stay their senders' own, and
// "SendDelayedMessage" (a map holding "Message" and "Delay" in milliseconds or "DelayInSeconds")
// sends the message once the delay has passed. A property-map message is sent as a copy that also
// holds the payload's other properties and what its "PropCopier" selects. Messages of another class
// than their type expects, and a "SendDelayedMessage" without "Message", are ignored.
class ZKADelayTimerMessageHandler : public ZKUListener
{
public:
    ZKADelayTimerMessageHandler(IZKUMessageHandler& handler, ZKADelayTimer& timer);
    ~ZKADelayTimerMessageHandler() override;

    void processMessage(ZKUMessage const& message) override;

private:
    void sendDelayedMessage(IZKPropertyMap& payload);

    ZKADelayTimer& mTimer;
};
