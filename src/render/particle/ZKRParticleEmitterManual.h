#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleEmitter.h"

// Emits one still particle per trigger at the place it was last put; game code fires it, for
// footprints and the like. It never finishes by itself.
class ZKRParticleEmitterManual final : public ZKRParticleEmitter
{
public:
    bool bind(ZKRParticleStream* stream) override;
    bool emit(float dt, ZKRParticleSimulator* simulator) override;
    int getType() const override { return getStaticType(); }
    // Queues one particle; a given transform moves the spawn position first. Makes no new emitter.
    ZKRParticleEmitter* trigger(ZKUTransform const* transform) override;
    void setEmitterToWorld(ZKUTransform const& transform) override;
    void getParameters(Parameters& out) override;

    static int getStaticType() { return 5; }
    int getPending() const { return mPending; }

private:
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
    ZKRParticleChannel<unsigned char>* mpTileU = nullptr;
    ZKRParticleChannel<unsigned char>* mpTileV = nullptr;
    ZKUVector3 mSpawnPosition{0.0f, 0.0f, 0.0f};
    // Kept for files and clones; the emitter itself writes tile 0.
    int mTilesU = 1;
    int mTilesV = 1;
    int mPending = 0;
    int mTileU = 0;
    int mTileV = 0;
};
