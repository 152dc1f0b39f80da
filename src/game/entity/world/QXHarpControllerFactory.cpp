/*
 * Builds a harp controller for the given entity, ignoring the description.
 */
#include "game/entity/world/QXHarpControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/world/QXHarpController.h"

IZKController* QXHarpControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                         ZKURefCountedPtr<IZKPropertyMap>)
{
    // The span and the motions reference are passed on without copying their contents, so both
    // must outlive the controllers made here.
    return new (static_cast<eAllocBucket>(13))
        QXHarpController(handler, mGUIDs.generateID(), entity.getGUID(), mPicks, mMotions);
}
