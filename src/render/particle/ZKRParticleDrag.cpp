/*
 * Turns the drag setting and the frame time into one factor, which modifyOne then applies to the
 * velocities.
 */
#include "render/particle/ZKRParticleDrag.h"

#include "render/particle/ZKRParticleStream.h"

#include <algorithm>

bool ZKRParticleDrag::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
    return true;
}

bool ZKRParticleDrag::initialize(int, float)
{
    return true;
}

bool ZKRParticleDrag::update(float dt)
{
    if (isDisabled())
    {
        return false;
    }
    // The floor of 0 makes a long frame stop particles instead of reversing them: a drag of 4 and
    // a dt of 0.5 would give -1.
    mFactor = std::max(1.0f - dt * mDrag, 0.0f);
    return true;
}

bool ZKRParticleDrag::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("drag", 0, mDrag, 0);
    out.push_back(parameter);
    return true;
}
