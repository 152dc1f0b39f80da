/*
 * Builds a new performance controller on each call, giving it a freshly generated id and the
 * factory's services; the factory keeps no pointer to it.
 */
#include "ai/JVRPerformanceControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKPerceptionInfoContainer.h"

IZKUpdateable* JVRPerformanceControllerFactory::createController(Args const& args)
{
    return new (JVRAllocBuckets::kAI) JVRPerformanceController(args.bus, mGUIDs.generateID(), args.entity,
                                                               args.perception, args.variableTable, mServices);
}
