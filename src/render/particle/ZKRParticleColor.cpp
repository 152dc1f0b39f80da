/*
 * Links the colour output to the particle's time and reports the colour keys and their times; a
 * new particle starts with the first key.
 */
#include "render/particle/ZKRParticleColor.h"

#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleColor::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpColour = stream->getAsOutput<ZKUColor>("color");
    mpTime = stream->getAsInput<float>("time", 1.0f);
    return true;
}

bool ZKRParticleColor::initialize(int index, float)
{
    (*mpColour)[index] = mColours.mValues[0];
    return true;
}

bool ZKRParticleColor::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    // Passes the four keys as one run of 16 floats, four to a key, which needs the colours to lie
    // back to back with r first.
    parameter.setFloats("Color", 0, &mColours.mValues[0].r, 16, 4);
    parameter.addUsage(5);
    out.push_back(parameter);
    parameter.setFloats("Age", 1, mColours.mTimes, 2, 7);
    out.push_back(parameter);
    return true;
}
