/*
 * Recomputes a particle's size from its birth size and its time value along a curve of four keys.
 */
#pragma once
#include "render/particle/ZKRParticleInterp.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Grows or shrinks particles: the size at birth scaled by four keys over the particle's life.
class ZKRParticleSize final : public ZKRParticleModifierKind<ZKRParticleSize>
{
public:
    ZKRParticleSize() : ZKRParticleModifierKind<ZKRParticleSize>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 6; }

    // Starts from the birth size and not the current one, so scaling does not build up: birth size
    // 2 at a factor of 0.5 gives 1 however often this runs.
    bool modifyOne(float, int index)
    {
        (*mpSize)[index] = (*mpInitialSize)[index] * mScale.interp((*mpTime)[index]);
        return true;
    }

private:
    ZKRParticleInterp<float> mScale{{0.0f, 0.5f, 0.75f, 1.0f}, {0.25f, 0.5f}};
    ZKRParticleChannel<float>* mpSize = nullptr;
    ZKRParticleChannel<float> const* mpTime = nullptr;
    ZKRParticleChannel<float> const* mpInitialSize = nullptr;
};
