/*
 * Assembles a periodic action controller from two separately built parts, first the action and
 * then the timed update. Until the controller exists, createController owns whatever has been
 * built and must free it on failure; afterwards the controller deletes both.
 */
#include "entity/controller/ZKPeriodicActionControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "entity/controller/ZKPeriodicActionController.h"
#include "logic/rules/IZKAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/timing/ZKTimedUpdate.h"

IZKController*
ZKPeriodicActionControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                    ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKAction* const action = createAction(entity, description);
    if (action == nullptr)
    {
        return nullptr;
    }
    ZKTimedUpdate* const timedUpdate = createTimedUpdate(description);
    if (timedUpdate == nullptr)
    {
        // The controller that would have deleted the action is not going to be built, so it is
        // freed here.
        delete action;
        return nullptr;
    }
    return new (kAllocBucketLoading)
        ZKPeriodicActionController(handler, mGUIDGenerator.generateID(), timedUpdate, action);
}

IZKAction* ZKPeriodicActionControllerFactory::createAction(ZKEntityHandle& entity,
                                                           ZKURefCountedPtr<IZKPropertyMap> description)
{
    return ZKControllerDescription::createAction(mActions, entity, description,
                                                 "A periodic action controller", mErrors);
}

ZKTimedUpdate*
ZKPeriodicActionControllerFactory::createTimedUpdate(ZKURefCountedPtr<IZKPropertyMap> description)
{
    // The description must not be null here. Without the flag the constant form is chosen.
    return description->getBool(kUseRandomToken, false) ? mTimedUpdates.createRandom(*description)
                                                        : mTimedUpdates.createConstant(*description);
}
