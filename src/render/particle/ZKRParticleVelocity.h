/*
 * Adds velocity times the step to a particle's position. The same modifyOne serves initialize,
 * which passes it a random part of the birth frame.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Moves particles along their velocity.
class ZKRParticleVelocity final : public ZKRParticleModifierKind<ZKRParticleVelocity>
{
public:
    ZKRParticleVelocity() : ZKRParticleModifierKind<ZKRParticleVelocity>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    static int getStaticType() { return 2; }

    bool modifyOne(float dt, int index)
    {
        (*mpPosition)[index] += (*mpVelocity)[index] * dt;
        return true;
    }

private:
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    // Bound as an input with a zero default, so particles stay put while nothing writes a
    // velocity.
    ZKRParticleChannel<ZKUVector3> const* mpVelocity = nullptr;
};
