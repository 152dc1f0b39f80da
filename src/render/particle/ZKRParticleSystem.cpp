#include "render/particle/ZKRParticleSystem.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/ZKRParticleStream.h"

void ZKRParticleSystem::checkNextHandle(ZKUHandle const& handle)
{
    if (handle != kInvalidHandle && handle >= mNextHandle)
    {
        mNextHandle = handle + 1;
    }
}

ZKRParticleStream* ZKRParticleSystem::requestStream(ZKRParticleSimulator const*)
{
    return new (ZKRParticleStream::kAllocBucketParticles) ZKRParticleStream;
}

void ZKRParticleSystem::releaseStream(ZKRParticleStream* stream)
{
    delete stream;
}
