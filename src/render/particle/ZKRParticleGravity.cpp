/*
 * Binds gravity to the velocity channel and lists its acceleration as a parameter.
 */
#include "render/particle/ZKRParticleGravity.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleGravity::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
    return true;
}

bool ZKRParticleGravity::initialize(int index, float dt)
{
    // A new particle gets the pull of a random part of the frame, so those born together differ in
    // speed; with dt 0.1 and the default acceleration the change lies between 0 and -0.9.
    modifyOne(ZKRParticleMath::randZeroOne() * dt, index);
    return true;
}

bool ZKRParticleGravity::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("accel", 0, mAcceleration, 0);
    out.push_back(parameter);
    return true;
}
