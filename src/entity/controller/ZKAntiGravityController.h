#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"

class IZKPhysicsEntityAction;

// Attaches its anti-gravity action to its entity's physics bodies each time the entity enters the
// world. It never takes the action off; the action belongs to the factory.
class ZKAntiGravityController final : public ZKController
{
public:
    ZKAntiGravityController(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle& entity,
                            IZKPhysicsEntityAction& action);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    ZKEntityHandle mEntity;
    IZKPhysicsEntityAction& mAction;
};
