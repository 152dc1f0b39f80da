/*
 * Checks that an animal can carry dirt before building its controller from the shared services,
 * and reports the entity's GUID when it cannot.
 */
#include "game/tools/QXDirtControllerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/tools/QXDirtCleaner.h"
#include "game/tools/QXDirtController.h"

IZKController* QXDirtControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                         ZKURefCountedPtr<IZKPropertyMap>)
{
    IZKEntity const* const animal = entity.getConst();
    // The null test must come first, since canClean takes a reference.
    if (animal == nullptr || !QXDirtCleaner::canClean(*animal))
    {
        ZKString line;
        line.printf("Dirt: entity %u lacks its dirt textures, \"PctDirty\" or \"PctCleanThreshold\"; it gets no dirt.",
                    entity.getGUID());
        mServices.errors.report(line.c_str());
        return nullptr;
    }
    // The generated id identifies the controller and is separate from the animal's GUID, which the
    // controller reads from the handle.
    return new (static_cast<eAllocBucket>(13))
        QXDirtController(entity, handler, mServices.guids.generateID(), mServices.device, mServices.resources,
                         mServices.random, mServices.pickers, mServices.errors);
}
