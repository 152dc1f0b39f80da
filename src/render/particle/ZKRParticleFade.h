/*
 * Sets a particle's alpha from its time value through four interpolated keys.
 */
#pragma once
#include "core/math/ZKUColor.h"
#include "render/particle/ZKRParticleInterp.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Fades particles: the alpha follows four keys over the particle's life; red, green and blue stay.
class ZKRParticleFade final : public ZKRParticleModifierKind<ZKRParticleFade>
{
public:
    // The key -1 places the fade ahead of modifiers whose order key is 0, such as gravity.
    ZKRParticleFade() : ZKRParticleModifierKind<ZKRParticleFade>(-1.0f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 5; }

    bool modifyOne(float, int index)
    {
        (*mpColour)[index].a = mAlpha.interp((*mpTime)[index]);
        return true;
    }

private:
    // With the default times 0.1 and 0.5, alpha is 0.375 at time 0.05, 1 at 0.5 and 0.5 at 0.75.
    ZKRParticleInterp<float> mAlpha{{0.0f, 0.75f, 1.0f, 0.0f}};
    // The alpha given here is replaced by the first fade key at birth.
    ZKUColor mInitialColour{1.0f, 1.0f, 1.0f, 0.0f};
    ZKRParticleChannel<ZKUColor>* mpColour = nullptr;
    ZKRParticleChannel<float> const* mpTime = nullptr;
};
