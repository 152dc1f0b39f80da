/*
 * Damps the spin rate channel in two stages: update turns the step into one factor, and modifyOne
 * multiplies each rate by it.
 */
#include "render/particle/ZKRParticleSpinDown.h"

#include "render/particle/ZKRParticleStream.h"

#include <algorithm>

bool ZKRParticleSpinDown::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpSpinRate = stream->getAsOutput<float>("spinrate");
    return true;
}

bool ZKRParticleSpinDown::initialize(int, float)
{
    return true;
}

bool ZKRParticleSpinDown::update(float dt)
{
    if (isDisabled())
    {
        return false;
    }
    // With drag 2.5 a dt of 0.1 gives 0.75; from 0.4 up the clamp gives 0, so a long frame stops
    // the spin instead of reversing it.
    mFactor = std::max(1.0f - dt * mDrag, 0.0f);
    return true;
}

bool ZKRParticleSpinDown::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("drag", 0, mDrag, 0);
    out.push_back(parameter);
    return true;
}
