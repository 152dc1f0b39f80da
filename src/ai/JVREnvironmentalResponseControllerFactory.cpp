/*
 * Builds the environmental response for one animal and passes on the factory's report writer,
 * which may be null.
 */
#include "ai/JVREnvironmentalResponseControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVREnvironmentalResponseController.h"
#include "core/memory/ZKMemoryOperators.h"

IZKUpdateable* JVREnvironmentalResponseControllerFactory::createController(Args const& args)
{
    return new (JVRAllocBuckets::kAI) JVREnvironmentalResponseController(args.entity, args.bus, mpReports);
}
