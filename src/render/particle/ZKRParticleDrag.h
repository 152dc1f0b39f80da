/*
 * Multiplies velocities in place by mFactor, so update has to run before the particles of a frame
 * are modified.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Slows particles by a factor worked out once a frame.
class ZKRParticleDrag final : public ZKRParticleModifierKind<ZKRParticleDrag>
{
public:
    ZKRParticleDrag() : ZKRParticleModifierKind<ZKRParticleDrag>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool update(float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 4; }

    bool modifyOne(float, int index)
    {
        (*mpVelocity)[index] *= mFactor;
        return true;
    }

private:
    // The share of speed lost per unit of time: 0.1 with a dt of 0.5 leaves a factor of 0.95.
    float mDrag = 0.1f;
    // Zero until the first update, and a zero factor would stop a particle outright.
    float mFactor = 0.0f;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
};
