#pragma once
#include "game/tools/IQXRolloverInputResponse.h"

class IZKUMessageHandler;

// Asks for the removal of the picked entity ("RemoveSpawnedEntity" with its GUID); nothing for a
// pick whose entity is gone.
class QXRolloverDeleteEntityResponse : public IQXRolloverInputResponse
{
public:
    explicit QXRolloverDeleteEntityResponse(IZKUMessageHandler& bus) : mBus(bus) {}

    void activate() override {}
    void deactivate() override {}
    void reinitialize() override {}
    void onEntityGained(ZKRayPickOutput&) override {}
    void onEntityLost() override {}
    void doResponse(ZKRayPickOutput& pick) override;

private:
    IZKUMessageHandler& mBus;
};
