#pragma once
#include "logic/rules/IZKAction.h"
#include "property/value/ZKPropertyMapMessage.h"

class IZKUMessageHandler;

// Dispatches a "TrackedBehavior" message over the payload prepared when built.
class ZKTrackedBehaviorAction final : public IZKAction
{
public:
    ZKTrackedBehaviorAction(ZKURefCountedPtr<IZKPropertyMap> payload, IZKUMessageHandler& bus);

    void execute() override;

private:
    ZKPropertyMapMessage mMessage;
    IZKUMessageHandler& mBus;
};
