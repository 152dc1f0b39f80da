/*
 * Copies a particle system message into the particles' allocation bucket.
 */
#include "entity/particle/ZKUParticleSystemMessage.h"

#include "core/memory/ZKMemoryOperators.h"

ZKUMessage* ZKUParticleSystemMessage::clone() const
{
    return new (kAllocBucketParticles) ZKUParticleSystemMessage(*this);
}
