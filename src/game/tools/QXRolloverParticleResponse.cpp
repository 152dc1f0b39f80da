/*
 * Takes one particle system through its life: reinitialize makes it, activate registers it over
 * the bus, the entity callbacks start, move and stop its spawning, and deactivate unregisters it.
 * mRegistered is true only while mpSystem is set and has been announced, so the system must pass
 * through deactivate before it is deleted.
 */
#include "game/tools/QXRolloverParticleResponse.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/particle/ZKUParticleSystemMessage.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/ZKRayPickOutput.h"
#include "property/value/IZKPropertyMap.h"

QXRolloverParticleResponse::QXRolloverParticleResponse(IZKUMessageHandler& bus, ZKParticleSystemLoader const& loader,
                                                       IZKPropertyMap const& map)
    : mBus(bus), mLoader(loader), mMap(map)
{
    // Only makes the system: mRegistered is still false, so nothing is registered before activate.
    reinitialize();
}

QXRolloverParticleResponse::~QXRolloverParticleResponse()
{
    // Must come before the delete, because the unregister message takes the particle system from
    // mpSystem.
    deactivate();
    delete mpSystem;
}

void QXRolloverParticleResponse::reinitialize()
{
    // Saved first, because deactivate clears the flag that tells whether the new system has to be
    // registered again.
    bool const registered = mRegistered;
    deactivate();
    delete mpSystem;
    // The map may name no system or the load may give none; a pointer left over from the old one
    // would then be deleted a second time.
    mpSystem = nullptr;
    ZKUResourceName const* const name = mMap.getPropertyPointerConst<ZKUResourceName>(kBuildParticlesToken);
    ZKURefCountedPtr<ZKRParticleSystem> const system =
        name != nullptr ? mLoader.createParticleSystem(*name) : ZKURefCountedPtr<ZKRParticleSystem>();
    if (system)
    {
        mpSystem = new (kAllocBucketGeneral) ZKParameterizableParticleSystem(system);
        mpSystem->setRateToSpawn(0.0f);
    }
    if (registered)
    {
        activate();
    }
}

void QXRolloverParticleResponse::activate()
{
    // A repeated activate sends no second registration.
    if (mpSystem != nullptr && !mRegistered)
    {
        mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, mpSystem->getParticleSystem()));
        mRegistered = true;
    }
}

void QXRolloverParticleResponse::deactivate()
{
    // Spawning stops while the system is still registered, and also when it never was.
    onEntityLost();
    if (mRegistered)
    {
        // mpSystem needs no null test here, since activate sets the flag only with a system
        // present.
        mBus.dispatchMessage(
            ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, mpSystem->getParticleSystem()));
        mRegistered = false;
    }
}

void QXRolloverParticleResponse::onEntityGained(ZKRayPickOutput& pick)
{
    if (mpSystem != nullptr)
    {
        mpSystem->setRateToSpawnAsPercentage(1.0f);
        // Moves the system to the picked point at once, so it does not stay at the place of an
        // earlier pick until the next response.
        doResponse(pick);
    }
}

void QXRolloverParticleResponse::onEntityLost()
{
    if (mpSystem != nullptr)
    {
        mpSystem->setRateToSpawn(0.0f);
    }
}

void QXRolloverParticleResponse::doResponse(ZKRayPickOutput& pick)
{
    if (mpSystem != nullptr)
    {
        ZKUTransform transform;
        transform.setTranslation(pick.position);
        mpSystem->setTransform(transform);
    }
}
