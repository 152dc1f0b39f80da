/*
 * Adds acceleration times the frame time to a particle's vertical velocity, leaving x and z alone.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Pulls particles down (y is up).
class ZKRParticleGravity final : public ZKRParticleModifierKind<ZKRParticleGravity>
{
public:
    ZKRParticleGravity() : ZKRParticleModifierKind<ZKRParticleGravity>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 3; }

    bool modifyOne(float dt, int index)
    {
        (*mpVelocity)[index].y += mAcceleration * dt;
        return true;
    }

private:
    // Negative values pull down: over a frame of 0.1 seconds the default lowers the y velocity by
    // 0.9.
    float mAcceleration = -9.0f;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
};
