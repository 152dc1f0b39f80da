/*
 * Checks that the description names a trigger body and an operator before reading them, then makes
 * a controller with an id of its own that listens on the entity's GUID.
 */
#include "game/entity/effect/QXCollisionTriggerControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/effect/QXCollisionTriggerController.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXCollisionTriggerControllerFactory::createController(IZKUMessageHandler& handler,
                                                                     ZKEntityHandle& entity,
                                                                     ZKURefCountedPtr<IZKPropertyMap> description)
{
    char const* const what = "A collision trigger";
    // The checks stop at the first failure, so a description missing both properties has only the
    // trigger body reported.
    if (!ZKControllerDescription::has(description, kRigidBodyTriggerToken, what, mErrors) ||
        !ZKControllerDescription::hasOperator(description, kPropertyMapOperatorsToken, what, mErrors))
    {
        return nullptr;
    }
    // Without a minimum speed the limit is 0, and since no squared speed lies below that, even the
    // slowest hit on the body runs the operator.
    return new (static_cast<eAllocBucket>(13)) QXCollisionTriggerController(
        handler, mGUIDs.generateID(), entity.getGUID(),
        description->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kPropertyMapOperatorsToken, nullptr),
        description->getStringToken(kRigidBodyTriggerToken), description->getFloat(kMinSpeedToken, 0.0f));
}
