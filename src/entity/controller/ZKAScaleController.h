#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"

// Scales its entity's physics bodies once, at its first update.
class ZKAScaleController final : public ZKController
{
public:
    ZKAScaleController(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle entity, float scale)
        : ZKController(handler, id), mEntity(entity), mScale(scale)
    {
    }

    void applyPhysicsScale();
    void update() override;

private:
    ZKEntityHandle mEntity;
    float mScale;
    bool mPending = true;
};
