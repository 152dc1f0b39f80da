/*
 * Builds the movement controller for one animal from the parts its entity carries.
 * createController resolves the entity handle, fetches the behavior component and movement info,
 * and passes both to the new controller along with the services the factory holds by reference.
 */
#include "ai/JVRMovementControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMovementController.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKMovementInfo.h"
#include "property/keys/ZKPropKeys.h"

IZKUpdateable* JVRMovementControllerFactory::createController(Args const& args)
{
    IZKEntity const* const animal = args.entity.getConst();
    // With no entity there is no name to put in a report, so this case returns null silently.
    if (animal == nullptr)
    {
        return nullptr;
    }
    auto const* const graph =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    auto const* const info = animal->getCheckedPointer<ZKURefCountedPtr<IZKMovementInfo>>(kMovementInfoToken);
    // Each property can be absent or hold a null pointer, so both are tested before the
    // dereference below. The graph comes first: if both are missing, only "BehaviorComponent" is
    // named.
    char const* const missing = graph == nullptr || !*graph ? "\"BehaviorComponent\""
                                : info == nullptr || !*info ? "\"MovementInfo\""
                                                            : nullptr;
    if (missing != nullptr)
    {
        ZKString text;
        text.printf("AI %s: no movement without its %s", animal->getName().getStr().c_str(), missing);
        mErrors.report(text.c_str());
        return nullptr;
    }
    return new (JVRAllocBuckets::kControllers)
        JVRMovementController(args.bus, mIds.generateID(), *info, *graph, args.entity, mTime, mNavigation,
                              args.variableTable, mErrors, mpReports);
}
