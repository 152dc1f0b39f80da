#include "render/particle/ZKRParticleVelocity.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleVelocity::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpPosition = stream->getAsOutput<ZKUVector3>("position");
    mpVelocity = stream->getAsInput<ZKUVector3>("velocity", ZKUVector3(0.0f, 0.0f, 0.0f));
    return true;
}

bool ZKRParticleVelocity::initialize(int index, float dt)
{
    // A new particle moves for a random part of the frame it was born in.
    modifyOne(ZKRParticleMath::randZeroOne() * dt, index);
    return true;
}
