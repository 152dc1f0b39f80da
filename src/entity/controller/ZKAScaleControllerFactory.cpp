/*
 * Reads the scale from the entity, not from the description, which is ignored. The value is fixed
 * at creation, so later changes to the property do not reach the controller.
 */
#include "entity/controller/ZKAScaleControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKAScaleController.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

IZKController* ZKAScaleControllerFactory::createController(IZKUMessageHandler& handler,
                                                           ZKEntityHandle& entity,
                                                           ZKURefCountedPtr<IZKPropertyMap>)
{
    IZKEntity const* const target = entity.getConst();
    // An entity that no longer resolves still gets a controller, with scale 1.
    float const scale = target != nullptr ? target->getFloat(kEntityScaleToken, 1.0f) : 1.0f;
    return new (kAllocBucketGeneral) ZKAScaleController(handler, mGUIDGenerator.generateID(), entity, scale);
}
