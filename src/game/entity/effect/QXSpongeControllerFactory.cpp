/*
 * Creates each sponge controller with a fresh id; the description is left unnamed because it is
 * not read, and no check can refuse the request.
 */
#include "game/entity/effect/QXSpongeControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/effect/QXSpongeController.h"

IZKController* QXSpongeControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                           ZKURefCountedPtr<IZKPropertyMap>)
{
    return new (static_cast<eAllocBucket>(13)) QXSpongeController(handler, mGUIDs.generateID(), entity);
}
