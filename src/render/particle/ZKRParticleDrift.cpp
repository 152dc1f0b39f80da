/*
 * Fetches the position channel for writing and reports the one velocity that all particles of this
 * modifier share.
 */
#include "render/particle/ZKRParticleDrift.h"

#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleDrift::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpPosition = stream->getAsOutput<ZKUVector3>("position");
    return true;
}

bool ZKRParticleDrift::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("velocity", 0, mVelocity, 0);
    out.push_back(parameter);
    return true;
}
