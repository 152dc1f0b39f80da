/*
 * Allocates the AI system from the controllers' bucket, passing on the services kept here.
 */
#include "ai/JVRAISystemFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "core/memory/ZKMemoryOperators.h"

JVRAISystem* JVRAISystemFactory::create()
{
    return new (JVRAllocBuckets::kControllers)
        JVRAISystem(mBuilders, mContainers, mTimekeeper, mCache, mGUIDs, mActionMaps, mErrors, mpReports);
}
