#pragma once

class ZKPhysicsSystem;
class hkaPose;

// Gives a ragdoll's stance to the pose its model is skinned from, for the physics systems whose
// ragdoll leads its entity. Neither is owned; without both nothing happens.
class ZKPoseSyncPhysicalToVisual
{
public:
    void initialize(ZKPhysicsSystem const& system, hkaPose& pose)
    {
        mpSystem = &system;
        mpPose = &pose;
    }
    void update();

private:
    ZKPhysicsSystem const* mpSystem = nullptr;
    hkaPose* mpPose = nullptr;
};
