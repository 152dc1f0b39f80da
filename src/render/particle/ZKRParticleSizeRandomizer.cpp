/*
 * Draws one random size for a new particle and stores it as both current and birth size, so that
 * ZKRParticleSize scales from the same value.
 */
#include "render/particle/ZKRParticleSizeRandomizer.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleSizeRandomizer::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpInitialSize = stream->getAsOutput<float>("initsize");
    mpSize = stream->getAsOutput<float>("size");
    return true;
}

bool ZKRParticleSizeRandomizer::initialize(int index, float)
{
    float const size = ZKRParticleMath::randRange(mMinSize, mMaxSize);
    (*mpInitialSize)[index] = size;
    (*mpSize)[index] = size;
    return true;
}

// False keeps this modifier out of the simulator's batches; initialize still runs, because newborn
// particles go through the whole modifier list.
bool ZKRParticleSizeRandomizer::update(float)
{
    return false;
}

bool ZKRParticleSizeRandomizer::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("minsize", 0, mMinSize, 0);
    out.push_back(parameter);
    parameter.setValue("maxsize", 1, mMaxSize, 0);
    out.push_back(parameter);
    return true;
}
