/*
 * Sets particle sizes once at birth, between two bounds that can be loaded as parameters.
 */
#pragma once
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Gives each particle a random size at birth; it never runs per frame.
class ZKRParticleSizeRandomizer final : public ZKRParticleModifierKind<ZKRParticleSizeRandomizer>
{
public:
    ZKRParticleSizeRandomizer() : ZKRParticleModifierKind<ZKRParticleSizeRandomizer>(-1e20f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool update(float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 7; }

    // Leaves the particle as it is; the simulator's modifier step passes this modifier over
    // because update returns false.
    bool modifyOne(float, int) { return true; }

private:
    float mMinSize = 0.5f;
    float mMaxSize = 1.5f;
    ZKRParticleChannel<float>* mpInitialSize = nullptr;
    ZKRParticleChannel<float>* mpSize = nullptr;
};
