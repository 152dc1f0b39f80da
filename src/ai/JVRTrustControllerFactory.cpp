/*
 * Builds a trust controller for an entity that still exists, handing it the entity's variable
 * table, its behaviour graph and a newly generated id.
 */
#include "ai/JVRTrustControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRTrustController.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

IZKUpdateable* JVRTrustControllerFactory::createController(Args const& args)
{
    IZKEntity const* const animal = args.entity.getConst();
    if (animal == nullptr)
    {
        return nullptr;
    }
    // An entity may hold no graph pointer at all; the controller then gets a null graph, which it
    // accepts.
    auto const* const graph = animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    return new (JVRAllocBuckets::kControllers)
        JVRTrustController(args.bus, mIds.generateID(), args.entity, args.variableTable,
                          graph != nullptr ? *graph : nullptr, mTime, mErrors, mpReports);
}
