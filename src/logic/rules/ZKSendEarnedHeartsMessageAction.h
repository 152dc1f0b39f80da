#pragma once
#include "core/math/ZKEntityHandle.h"
#include "logic/rules/IZKAction.h"

class IZKUMessageHandler;

// Reports hearts the player earned with an entity: an "EarnedHearts" message with "EntityHandle"
// and "IntValue", made anew at every execution.
class ZKSendEarnedHeartsMessageAction final : public IZKAction
{
public:
    ZKSendEarnedHeartsMessageAction(IZKUMessageHandler& bus, ZKEntityHandle const& entity, int hearts)
        : mBus(bus), mEntity(entity), mHearts(hearts)
    {
    }

    void execute() override;

private:
    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    int mHearts;
};
