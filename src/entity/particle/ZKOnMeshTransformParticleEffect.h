#pragma once
#include "render/model/ZKRMeshTransformModifier.h"

class IZKUMessageHandler;
class ZKParameterizableParticleSystem;

// A mesh transform modifier whose modification amount drives a particle system: the amount scales
// spawn rate and speed, up to the values the system was made with.
class ZKOnMeshTransformParticleEffect : public ZKRMeshTransformModifier
{
public:
    static constexpr float kRateModifier = 100.0f;

    // Takes the system, announces it and starts it not spawning.
    ZKOnMeshTransformParticleEffect(IZKUMessageHandler& bus, ZKParameterizableParticleSystem* system);
    ~ZKOnMeshTransformParticleEffect() override;

    // Spawn rate and speed := amount × kRateModifier; the direction is not used.
    void updateTransformModification(float amount, ZKUVector3 const& direction) override;
    void setModificationParameters(IZKPropertyMap const&) override {}
    // An effect on a clone of the system, on the same bus.
    IZKRMeshTransformModifier* clone() const override;

private:
    IZKUMessageHandler& mBus;
    ZKParameterizableParticleSystem* mpSystem;
};
