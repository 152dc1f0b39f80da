/*
 * Runs the inherited plane test on a particle's position each frame and ends the particle when the
 * test holds.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleCollisionPlane.h"

// Removes every particle on or behind its plane.
class ZKRParticleCollisionKill final
    : public ZKRParticleModifierKind<ZKRParticleCollisionKill, ZKRParticleCollisionPlane>
{
public:
    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int, float) override { return true; }
    static int getStaticType() { return 12; }

    // With the default plane, a height of 0.01 keeps the particle, while 0 or less removes it.
    bool modifyOne(float, int index) { return !test((*mpPosition)[index], 0.0f); }

private:
    ZKRParticleChannel<ZKUVector3> const* mpPosition = nullptr;
};
