#pragma once
#include "core/message/ZKUMessage.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

class IZKUMessageHandler;

// Dispatches its prepared message at once to the object in its slot. Nothing without a record, a
// living object or a message.
class ZKPerceptionInfoSendTargetedMessageAction final : public IZKAction
{
public:
    ZKPerceptionInfoSendTargetedMessageAction(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                              IZKUMessageHandler& bus, ZKURefCountedPtr<ZKUMessage> message)
        : mSlot(std::move(description)), mBus(bus), mMessage(std::move(message))
    {
    }

    void execute() override;

private:
    ZKPerceptionInfoSlot mSlot;
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<ZKUMessage> mMessage;
};
