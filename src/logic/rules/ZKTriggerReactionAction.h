#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKStringToken.h"
#include "logic/rules/IZKAction.h"

class IZKUMessageHandler;

// Tells an entity to play a named reaction: "TriggerReaction" with the name, targeted at the entity
// at once. Keeps its own copy of the name, so the description it was built from may go.
class ZKTriggerReactionAction final : public IZKAction
{
public:
    ZKTriggerReactionAction(ZKStringToken reaction, ZKEntityHandle target, IZKUMessageHandler& bus)
        : mReaction(std::move(reaction)), mTarget(std::move(target)), mBus(bus)
    {
    }

    void execute() override;

private:
    ZKStringToken mReaction;
    ZKEntityHandle mTarget;
    IZKUMessageHandler& mBus;
};
