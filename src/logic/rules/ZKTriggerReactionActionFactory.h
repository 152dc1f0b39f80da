#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKUMessageHandler;

// "TriggerReactionAction": the reaction "ReactionToSend" (empty when absent) for the description's
// "TransientEntityHandle".
class ZKTriggerReactionActionFactory final : public IZKActionFactory
{
public:
    explicit ZKTriggerReactionActionFactory(IZKUMessageHandler& bus) : mBus(bus) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
};
