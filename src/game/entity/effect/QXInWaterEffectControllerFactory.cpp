/*
 * Loads the particle system first and builds the in-water controller only if that succeeds, so a
 * failed load uses up no id and allocates no controller.
 */
#include "game/entity/effect/QXInWaterEffectControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/effect/QXEffectControllerDescription.h"
#include "game/entity/effect/QXInWaterEffectController.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXInWaterEffectControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                                  ZKURefCountedPtr<IZKPropertyMap> description)
{
    ZKURefCountedPtr<ZKRParticleSystem> particles =
        QXEffectControllerDescription::loadParticles(mLoader, description, kParticleSystemToken, entity,
                                                     "An in-water effect controller", mErrors);
    if (!particles)
    {
        return nullptr;
    }
    // The description is used here without a null check of its own, which relies on loadParticles
    // giving no system for a null description. The empty defaults let a controller run with
    // particles but without one or both sounds.
    return new (static_cast<eAllocBucket>(13)) QXInWaterEffectController(
        handler, mGUIDs.generateID(), entity, particles, description->getStringToken(kStartSoundToken, {}),
        description->getStringToken(kEndSoundToken, {}));
}
