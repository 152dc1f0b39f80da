/*
 * Creates each switchable particle controller with a fresh id and the shared resource manager; the
 * description is not read, since the particle system is named later by message.
 */
#include "game/entity/effect/QXSwitchableParticleControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/effect/QXSwitchableParticleController.h"

IZKController* QXSwitchableParticleControllerFactory::createController(IZKUMessageHandler& handler,
                                                                       ZKEntityHandle& entity,
                                                                       ZKURefCountedPtr<IZKPropertyMap>)
{
    return new (static_cast<eAllocBucket>(13))
        QXSwitchableParticleController(handler, mGUIDs.generateID(), entity, mResources);
}
