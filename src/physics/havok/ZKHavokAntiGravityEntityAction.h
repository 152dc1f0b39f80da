#pragma once
#include "physics/havok/IZKHavokSpecificAction.h"

class hkpWorld;

// Cancels amount times the world's gravity on each body (1: weightless); the bodies never sleep.
class ZKHavokAntiGravityEntityAction final : public IZKHavokSpecificAction
{
public:
    ZKHavokAntiGravityEntityAction(hkpWorld& world, float amount) : mWorld(world), mAmount(amount) {}

    void setStepInfo(hkStepInfo const& step) override { mpStep = &step; }
    void applyAction(hkpEntity& entity) override;

private:
    hkpWorld& mWorld;
    hkStepInfo const* mpStep = nullptr;
    float mAmount;
};
