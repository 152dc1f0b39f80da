/*
 * Prepares the state that modifyOne advances: bind fetches the three channels, and initialize
 * starts a particle at age zero with a random life between the two limits that getParameters
 * reports.
 */
#include "render/particle/ZKRParticleAge.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleAge::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpLife = stream->getAsOutput<float>("life");
    mpAge = stream->getAsOutput<float>("age");
    mpTime = stream->getAsOutput<float>("time");
    return true;
}

// Time is written later by modifyOne as age / life: a life of 2 and an age of 0.5 give 0.25.
bool ZKRParticleAge::initialize(int index, float)
{
    (*mpAge)[index] = 0.0f;
    (*mpLife)[index] = ZKRParticleMath::randRange(mMinLife, mMaxLife);
    return true;
}

bool ZKRParticleAge::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("minlife", 0, mMinLife, 0);
    out.push_back(parameter);
    parameter.setValue("maxlife", 1, mMaxLife, 0);
    out.push_back(parameter);
    return true;
}
