#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleEmitter.h"

#include <vector>

// Gives birth to particles another part of the system queued, with their positions and
// velocities. It lives while something that feeds it is registered for its death.
class ZKRParticleEmitterProxy final : public ZKRParticleEmitter
{
public:
    bool bind(ZKRParticleStream* stream) override;
    bool emit(float dt, ZKRParticleSimulator* simulator) override;
    int getType() const override { return getStaticType(); }
    void setEmitterToWorld(ZKUTransform const&) override {}

    static int getStaticType() { return 2; }
    bool queueParticle(ZKUVector3 const& position, ZKUVector3 const& velocity);
    std::size_t getQueuedCount() const { return mQueuedPositions.size(); }

private:
    using Queue = std::vector<ZKUVector3, ZKAllocator<ZKUVector3, static_cast<eAllocBucket>(50)>>;

    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
    Queue mQueuedPositions;
    Queue mQueuedVelocities;
};
