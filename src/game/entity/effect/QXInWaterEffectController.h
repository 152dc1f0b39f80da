#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "game/sound/QXLoopingEntitySoundPlayer.h"

// Runs one particle system and a looping sound while the entity's "InWater" is set: both start as
// it enters the water and stop as it leaves. The system is handed to the particle services for the
// controller's lifetime.
class QXInWaterEffectController : public ZKController
{
public:
    QXInWaterEffectController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                              ZKURefCountedPtr<ZKRParticleSystem> particles, ZKStringToken const& startSound,
                              ZKStringToken const& endSound);
    ~QXInWaterEffectController() override;

    void update() override;

private:
    IZKUMessageHandler& mBus;
    ZKEntityHandle mEntity;
    ZKParameterizableParticleSystem mParticles;
    bool mInWater = false;
    QXLoopingEntitySoundPlayer mSound;
};
