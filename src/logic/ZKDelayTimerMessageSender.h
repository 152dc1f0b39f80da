#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "logic/IZKADelayCallback.h"

class IZKUMessageHandler;

// A delayed message: dispatched at once on the bus when the delay timer calls back.
class ZKDelayTimerMessageSender final : public IZKADelayCallback
{
public:
    ZKDelayTimerMessageSender(IZKUMessageHandler& handler, ZKURefCountedPtr<ZKUMessage> message);

    void handleDelayCallback(unsigned int currentTime) override;

    ZKUMessage const& getMessage() const { return *mMessage; }

private:
    IZKUMessageHandler& mHandler;
    ZKURefCountedPtr<ZKUMessage> mMessage;
};
