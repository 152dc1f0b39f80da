#pragma once
#include "entity/IZKEntityOperator.h"

class IZKUMessageHandler;
class ZKUMessage;

// Sends a message to each entity that the condition accepts; answers whether it sent. The message
// and the condition must outlive the sender.
class ZKConditionalTargetedEntityMessageSender final : public IZKEntityOperator
{
public:
    ZKConditionalTargetedEntityMessageSender(IZKUMessageHandler& bus, ZKUMessage const& message,
                                             IZKEntityOperator& condition)
        : mBus(bus), mMessage(message), mCondition(condition)
    {
    }

    bool operateOnEnt(IZKEntity& entity) override;

private:
    IZKUMessageHandler& mBus;
    ZKUMessage const& mMessage;
    IZKEntityOperator& mCondition;
};
