#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "logic/rules/IZKAction.h"

class IZKUMessageHandler;

// Dispatches its prepared message, when it has one, to one entity (0 for none).
class ZKSendTargetedMessageAction final : public IZKAction
{
public:
    ZKSendTargetedMessageAction(ZKURefCountedPtr<ZKUMessage> message, IZKUMessageHandler& bus,
                                unsigned int target)
        : mMessage(std::move(message)), mBus(bus), mTarget(target)
    {
    }

    void execute() override;

private:
    ZKURefCountedPtr<ZKUMessage> mMessage;
    IZKUMessageHandler& mBus;
    unsigned int mTarget;
};
