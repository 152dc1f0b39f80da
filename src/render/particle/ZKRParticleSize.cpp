/*
 * Binds the size channels, applies the first key at birth and offers the keys as parameters.
 */
#include "render/particle/ZKRParticleSize.h"

#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleSize::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpSize = stream->getAsOutput<float>("size");
    mpTime = stream->getAsInput<float>("time", 1.0f);
    mpInitialSize = stream->getAsInput<float>("initsize", 1.0f);
    return true;
}

// Multiplies the size already in the record, so a birth size must have been written before. The
// default first key is 0, which starts particles at size 0.
bool ZKRParticleSize::initialize(int index, float)
{
    (*mpSize)[index] *= mScale.mValues[0];
    return true;
}

bool ZKRParticleSize::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setFloats("value", 0, mScale.mValues, 4, 0);
    parameter.addUsage(5);
    out.push_back(parameter);
    parameter.setFloats("age", 1, mScale.mTimes, 2, 7);
    out.push_back(parameter);
    return true;
}
