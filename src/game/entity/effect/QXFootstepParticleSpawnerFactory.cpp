/*
 * Builds a footstep spawner once the entity is known to have a physics component, handing it a
 * fresh id and the services shared by all spawners from this factory.
 */
#include "game/entity/effect/QXFootstepParticleSpawnerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/effect/QXEffectControllerDescription.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXFootstepParticleSpawnerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                                  ZKURefCountedPtr<IZKPropertyMap> description)
{
    ZKURefCountedPtr<IZKPhysicsComponent> physics =
        QXEffectControllerDescription::requirePhysics(entity, "A footstep particle spawner", mErrors);
    // The spawner uses its physics on every update without a null check, so none may be made
    // without it.
    if (!physics)
    {
        return nullptr;
    }
    // The fallback of 1.0 covers both a null description and one without the key.
    float const velocitySqr = description ? description->getFloat(kVelocitySqrToken, 1.0f) : 1.0f;
    return new (static_cast<eAllocBucket>(13))
        QXFootstepParticleSpawner(handler, mGUIDs.generateID(), entity, physics, mServices, velocitySqr);
}
