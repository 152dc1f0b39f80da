/*
 * Makes one factory for each effect controller kind and hands it to the manager under its type.
 * Only the footstep factory depends on the physics services, so it alone may be registered as null
 * and it alone is withdrawn when a setting ends. The collision and delayed factories keep
 * references to the id generator and the error handler, so those services must outlive them.
 */
#include "game/entity/effect/QXEffectControllerFactoryRegistrar.h"

#include "core/math/ZKURandom.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKControllerFactoryManager.h"
#include "game/entity/effect/QXCollisionTriggerControllerFactory.h"
#include "game/entity/effect/QXDelayedEffectControllerFactory.h"
#include "game/entity/effect/QXFootstepParticleSpawnerFactory.h"
#include "game/entity/effect/QXInWaterEffectControllerFactory.h"
#include "game/entity/effect/QXSpongeControllerFactory.h"
#include "game/entity/effect/QXSwitchableParticleControllerFactory.h"
#include "game/entity/effect/QXVelocityBasedEffectControllerFactory.h"
#include "game/entity/effect/QXWaterWakeEffectControllerFactory.h"

void QXEffectControllerFactoryRegistrar::registerFactories(Services const& services)
{
    using namespace ZKControllerFactoryTypes;
    // Static, so it outlives this call, and the velocity factories of later calls are given the
    // same generator.
    static ZKURandom const sRandom;
    auto const add = [&services](eControllerFactoryTypes type, IZKControllerFactory* factory)
    { services.manager.addControllerFactory(type, factory); };
    add(kCollisionTrigger, new (kAllocBucketGeneral) QXCollisionTriggerControllerFactory(services.guids, services.errors));
    add(kSponge, new (kAllocBucketGeneral) QXSpongeControllerFactory(services.guids));
    IZKControllerFactory* footsteps = nullptr;
    // All three are turned into references below, so a single null is enough to go without
    // footsteps. The attachments are passed on as a pointer and need no test.
    if (services.rayCast != nullptr && services.physicsWorld != nullptr && services.surfaces != nullptr)
    {
        // Filled by position, so the order must follow the fields of the spawner's own services.
        QXFootstepParticleSpawner::Services const footstepServices{
            *services.rayCast, *services.physicsWorld, *services.surfaces,
            services.timekeeper, services.attachments, services.resources};
        footsteps = new (kAllocBucketGeneral)
            QXFootstepParticleSpawnerFactory(footstepServices, services.guids, services.errors);
    }
    // Registered even when null, which leaves the type in the same state as
    // withdrawSettingFactories does.
    add(kFootstepParticleSpawner, footsteps);
    add(kVelocityEffectController, new (kAllocBucketGeneral) QXVelocityBasedEffectControllerFactory(
                                       services.guids, services.resources, sRandom, services.errors));
    add(kInWaterEffects,
        new (kAllocBucketGeneral) QXInWaterEffectControllerFactory(services.guids, services.resources, services.errors));
    add(kDelayedEffectController, new (kAllocBucketGeneral) QXDelayedEffectControllerFactory(
                                      services.guids, services.timekeeper, services.errors));
    add(kSwitchableParticle,
        new (kAllocBucketGeneral) QXSwitchableParticleControllerFactory(services.guids, services.resources));
    add(kWaterWakeEffectController, new (kAllocBucketGeneral) QXWaterWakeEffectControllerFactory(
                                        services.guids, services.timekeeper, services.errors));
}

void QXEffectControllerFactoryRegistrar::withdrawSettingFactories(IZKControllerFactoryManager& manager)
{
    // The other factories are given neither the ray cast, the physics world nor the surfaces, so
    // they can stay. Call this while the ray cast still exists; the next registerFactories call
    // fills the type again.
    manager.addControllerFactory(ZKControllerFactoryTypes::kFootstepParticleSpawner, nullptr);
}
