#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"

// The water load of a sponge ball: touching a water volume soaks it full (wet, velocity effects
// on), each impact wrings out one unit and an empty request dries it (dry, velocity effects off).
// A full sponge survives four impacts and dries on the fifth.
class QXSpongeController : public ZKController
{
public:
    static constexpr float kFullLoad = 5.0f;
    static constexpr float kImpactLoss = 1.0f;

    QXSpongeController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity);

    void update() override {}
    void processMessage(ZKUMessage const& message) override;
    void handleImpact();
    void handleInWater();
    void setDry();

private:
    void setWet(bool wet);

    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    float mWater = 0.0f;
};
