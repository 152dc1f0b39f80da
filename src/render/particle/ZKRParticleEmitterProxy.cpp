/*
 * Holds positions and velocities queued between steps and turns them into particles at the next
 * emit. The two queues run in parallel, entry i of each describing one particle, so they have to
 * grow and empty together.
 */
#include "render/particle/ZKRParticleEmitterProxy.h"

#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleEmitterProxy::bind(ZKRParticleStream* stream)
{
    ZKRParticleEmitter::bind(stream);
    mpPosition = stream->getAsOutput<ZKUVector3>("position");
    mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
    // Room for a batch of births, so that a warm frame's queueing takes nothing more.
    mQueuedPositions.reserve(ZKRParticleSimulator::kBatchSize);
    mQueuedVelocities.reserve(ZKRParticleSimulator::kBatchSize);
    return mpPosition != nullptr && mpVelocity != nullptr;
}

bool ZKRParticleEmitterProxy::queueParticle(ZKUVector3 const& position, ZKUVector3 const& velocity)
{
    mQueuedPositions.push_back(position);
    mQueuedVelocities.push_back(velocity);
    return true;
}

bool ZKRParticleEmitterProxy::emit(float, ZKRParticleSimulator* simulator)
{
    for (std::size_t i = 0; i < mQueuedPositions.size(); ++i)
    {
        int const index = simulator->addParticle();
        if (index < 0)
        {
            break;
        }
        (*mpPosition)[index] = mQueuedPositions[i];
        (*mpVelocity)[index] = mQueuedVelocities[i];
    }
    // Entries that found no room go too. Clearing keeps the capacity reserved in bind.
    mQueuedPositions.clear();
    mQueuedVelocities.clear();
    // Asked after placing, so particles queued before the last feeder left are still born.
    return hasDeathCallbacks();
}
