/*
 * Fetches the positions that modifyOne tests, as read-only input with the origin as default.
 */
#include "render/particle/ZKRParticleCollisionKill.h"

#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleCollisionKill::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpPosition = stream->getAsInput<ZKUVector3>("position", ZKUVector3(0.0f, 0.0f, 0.0f));
    return true;
}
