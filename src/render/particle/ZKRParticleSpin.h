/*
 * Advances a particle's angle by its own spin rate times the step and passes the sum through
 * ZKUNormalizeAngle. Both channel pointers start null, so bind has to come before modifyOne.
 */
#pragma once
#include "core/math/ZKUNormalizeAngle.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Spins particles at a rate drawn at birth, either way round.
class ZKRParticleSpin final : public ZKRParticleModifierKind<ZKRParticleSpin>
{
public:
    ZKRParticleSpin() : ZKRParticleModifierKind<ZKRParticleSpin>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 8; }

    bool modifyOne(float dt, int index)
    {
        (*mpAngle)[index] = ZKUNormalizeAngle((*mpAngle)[index] + dt * (*mpSpinRate)[index]);
        return true;
    }

private:
    // 6.2831855 is two pi, so the upper rate is 0.3 of a turn, about 1.885 radians, per unit of
    // dt.
    float mMaxRate = 0.3f * 6.2831855f;
    float mMinRate = 0.0f;
    ZKRParticleChannel<float>* mpAngle = nullptr;
    ZKRParticleChannel<float>* mpSpinRate = nullptr;
};
