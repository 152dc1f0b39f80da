/*
 * Builds the environmental analysis controller for one animal, joining its handle, variable table
 * and bus to the factory's world and entities.
 */
#include "ai/JVREnvironmentalAnalysisControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVREnvironmentalAnalysisController.h"
#include "core/memory/ZKMemoryOperators.h"

IZKUpdateable* JVREnvironmentalAnalysisControllerFactory::createController(Args const& args)
{
    return new (JVRAllocBuckets::kAI) JVREnvironmentalAnalysisController(
        mTime, args.entity, args.variableTable, args.bus, mWorld, mEntities);
}
