/*
 * Adds the shared velocity straight to the position and leaves the particle's own velocity channel
 * alone, so ZKRParticleDrag does not slow this movement.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Moves every particle by one velocity whatever its own, as wind does.
class ZKRParticleDrift final : public ZKRParticleModifierKind<ZKRParticleDrift>
{
public:
    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int, float) override { return true; }
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 19; }

    // Scaling by dt makes the distance follow the frame time: a velocity of 2 and a dt of 0.5 move
    // the particle by 1.
    bool modifyOne(float dt, int index)
    {
        (*mpPosition)[index] += mVelocity * dt;
        return true;
    }

private:
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKUVector3 mVelocity{0.0f, 0.0f, 0.0f};
};
