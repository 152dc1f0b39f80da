/*
 * Looks up a colour for the particle's current time each frame and writes it over the old one, so
 * nothing builds up between frames.
 */
#pragma once
#include "core/math/ZKUColor.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleInterp.h"
#include "render/particle/ZKRParticleModifier.h"

// Colours particles over their life through four keys; it runs before Fade, which then sets alpha.
class ZKRParticleColor final : public ZKRParticleModifierKind<ZKRParticleColor>
{
public:
    ZKRParticleColor() : ZKRParticleModifierKind<ZKRParticleColor>(-1.1f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 14; }

    // The whole colour is replaced, alpha included, so an alpha set before this step would be
    // lost.
    bool modifyOne(float, int index)
    {
        (*mpColour)[index] = mColours.interp((*mpTime)[index]);
        return true;
    }

private:
    ZKRParticleInterp<ZKUColor> mColours{{ZKUColor::kBlack, ZKUColor::kBlack, ZKUColor::kBlack, ZKUColor::kBlack}};
    ZKRParticleChannel<ZKUColor>* mpColour = nullptr;
    // Only read here; ZKRParticleAge writes it as age / life, which stays at or below 1 while the
    // particle lives.
    ZKRParticleChannel<float> const* mpTime = nullptr;
};
