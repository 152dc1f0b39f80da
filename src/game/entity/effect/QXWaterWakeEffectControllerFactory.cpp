/*
 * Checks the description and the entity before anything is allocated, and returns null at the
 * first check that fails. Only then are the values read, the small and large systems joined with
 * their speeds into one map, and the controller built with a fresh id.
 */
#include "game/entity/effect/QXWaterWakeEffectControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "game/entity/effect/QXEffectControllerDescription.h"
#include "game/entity/effect/QXWaterWakeEffectController.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXWaterWakeEffectControllerFactory::createController(IZKUMessageHandler& handler,
                                                                    ZKEntityHandle& entity,
                                                                    ZKURefCountedPtr<IZKPropertyMap> description)
{
    char const* const what = "A water wake controller";
    // These keys are read further down without a presence test, so a newly required key belongs in
    // this list. The loop ends at the first missing one and does not look at the rest.
    for (ZKPropertyKey const* key : {&kParticleSystemToken, &kMinimumBlockingMSToken, &kMinSpeedToken, &kFastSpeedToken})
    {
        if (!ZKControllerDescription::has(description, *key, what, mErrors))
        {
            return nullptr;
        }
    }
    ZKURefCountedPtr<IZKPhysicsComponent> physics = QXEffectControllerDescription::requirePhysics(entity, what, mErrors);
    if (!physics)
    {
        return nullptr;
    }
    // Held in a local because it is also the default for the large system below.
    ZKUResourceName const particles = description->getPropertyConst<ZKUResourceName>(kParticleSystemToken, {});
    float const minSpeed = description->getFloat(kMinSpeedToken);
    // The same minimum speed goes to the map and to the controller, which keeps the small system's
    // speed in step with the speed at which wakes begin.
    QXAnimalSpeedToParticleMap const speedMap(
        particles, minSpeed, description->getPropertyConst<ZKUResourceName>(kLargeParticleSystemToken, particles),
        description->getFloat(kFastSpeedToken));
    return new (static_cast<eAllocBucket>(13))
        QXWaterWakeEffectController(handler, mGUIDs.generateID(), entity, physics, mTimekeeper,
                                    description->getUnsignedInt(kMinimumBlockingMSToken), speedMap, minSpeed);
}
