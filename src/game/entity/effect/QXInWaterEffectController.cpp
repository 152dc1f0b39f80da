/*
 * Polls the entity's in-water flag each update and acts only when it differs from the remembered
 * state, switching the particle rate and the looping sound together. The particle system is
 * registered once at construction and unregistered at destruction; entering and leaving the water
 * only change its rate between full and zero.
 */
#include "game/entity/effect/QXInWaterEffectController.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKUParticleSystemMessage.h"
#include "property/keys/ZKPropKeys.h"

QXInWaterEffectController::QXInWaterEffectController(IZKUMessageHandler& bus, unsigned int id,
                                                     ZKEntityHandle const& entity,
                                                     ZKURefCountedPtr<ZKRParticleSystem> particles,
                                                     ZKStringToken const& startSound, ZKStringToken const& endSound)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mParticles(std::move(particles)),
      mSound(bus, startSound, endSound, entity.getGUID())
{
    // The rate is zeroed before the system is registered, so nothing spawns until update() first
    // sees the entity in water, in line with mInWater starting false.
    mParticles.setRateToSpawn(0.0f);
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, mParticles.getParticleSystem()));
}

QXInWaterEffectController::~QXInWaterEffectController()
{
    // The loop may still be running if the controller goes while the entity is in water.
    mSound.endSound();
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, mParticles.getParticleSystem()));
}

void QXInWaterEffectController::update()
{
    IZKEntity const* const entity = mEntity.getConst();
    if (entity == nullptr)
    {
        return;
    }
    bool const inWater = entity->getBool(kInWaterToken, false);
    if (inWater != mInWater)
    {
        if (inWater)
        {
            mParticles.setRateToSpawnAsPercentage(1.0f);
            mSound.startSound();
        }
        else
        {
            mSound.endSound();
            mParticles.setRateToSpawnAsPercentage(0.0f);
        }
        mInWater = inWater;
    }
    // The system follows the entity only in water; after leaving, its transform stays where it was
    // last set.
    if (mInWater)
    {
        mParticles.setTransform(entity->getWorldTransform());
    }
}
