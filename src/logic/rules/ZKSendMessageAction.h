#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "logic/rules/IZKAction.h"

class IZKUMessageHandler;

// Dispatches its prepared message, when it has one, to everyone.
class ZKSendMessageAction final : public IZKAction
{
public:
    ZKSendMessageAction(ZKURefCountedPtr<ZKUMessage> message, IZKUMessageHandler& bus)
        : mMessage(std::move(message)), mBus(bus)
    {
    }

    void execute() override;

private:
    ZKURefCountedPtr<ZKUMessage> mMessage;
    IZKUMessageHandler& mBus;
};
