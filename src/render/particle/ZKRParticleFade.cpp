/*
 * Binds the fade to the stream's colour and time channels, gives a new particle its starting
 * colour, and lists the keys for loading, saving and cloning. bind has to run before initialize
 * and modifyOne, which work through the channel pointers it sets.
 */
#include "render/particle/ZKRParticleFade.h"

#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleFade::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpColour = stream->getAsOutput<ZKUColor>("color");
    mpTime = stream->getAsInput<float>("time", 1.0f);
    return true;
}

bool ZKRParticleFade::initialize(int index, float)
{
    (*mpColour)[index] = mInitialColour;
    (*mpColour)[index].a = mAlpha.mValues[0];
    return true;
}

bool ZKRParticleFade::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setFloats("fade", 0, mAlpha.mValues, 4, 9);
    parameter.addUsage(5);
    out.push_back(parameter);
    parameter.setFloats("age", 1, mAlpha.mTimes, 2, 7);
    out.push_back(parameter);
    parameter.setFloats("initcolor", 2, &mInitialColour.r, 4, 4);
    out.push_back(parameter);
    return true;
}
