/*
 * Scales each particle's spin rate by one factor shared across the frame, which leaves a single
 * multiplication per particle. update has to run before modifyOne, because the factor starts at 0
 * and would wipe out the spin.
 */
#pragma once
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Slows the spin of particles by a factor worked out once a frame.
class ZKRParticleSpinDown final : public ZKRParticleModifierKind<ZKRParticleSpinDown>
{
public:
    ZKRParticleSpinDown() : ZKRParticleModifierKind<ZKRParticleSpinDown>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool update(float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 9; }

    // The step goes unused here, as update has already worked it into mFactor.
    bool modifyOne(float, int index)
    {
        (*mpSpinRate)[index] *= mFactor;
        return true;
    }

private:
    float mDrag = 2.5f;
    float mFactor = 0.0f;
    ZKRParticleChannel<float>* mpSpinRate = nullptr;
};
