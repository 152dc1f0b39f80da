#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKUMessageHandler;

// Builds an action reporting a tracked behaviour: its payload copies the entries of "PropMap" (none
// without one) and, when the description's entity lives, adds its id as "TrackedEntityGUID".
class ZKTrackedBehaviorActionFactory final : public IZKActionFactory
{
public:
    explicit ZKTrackedBehaviorActionFactory(IZKUMessageHandler& bus) : mBus(bus) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
};
