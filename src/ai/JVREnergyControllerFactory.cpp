/*
 * Builds the energy controller for one animal, taking the animal and its bus from the arguments
 * and the rest from the factory's own members.
 */
#include "ai/JVREnergyControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVREnergyController.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

IZKUpdateable* JVREnergyControllerFactory::createController(Args const& args)
{
    IZKEntity const* const animal = args.entity.getConst();
    if (animal == nullptr)
    {
        return nullptr;
    }
    // An animal may lack the component property; the controller then gets a null graph, which it
    // accepts.
    auto const* const graph = animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    return new (JVRAllocBuckets::kControllers)
        JVREnergyController(args.bus, mIds.generateID(), args.entity, args.variableTable,
                          graph != nullptr ? *graph : nullptr, mTime, mErrors, mpReports);
}
