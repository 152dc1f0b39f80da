/*
 * Allocates the full and the simple AI controller factory from the same services, staged rows and
 * inner state, so both kinds are set up alike. Without an inner state they are handed a null
 * pointer in its place.
 */
#include "ai/JVRAIControllerFactoryFactory.h"

#include "ai/JVRAIControllerFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRSimpleAIControllerFactory.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"

IZKControllerFactory* JVRAIControllerFactoryFactory::createAIControllerFactory()
{
    return new (JVRAllocBuckets::kControllers) JVRAIControllerFactory(mStateMachines, mGUIDs, mErrors, mpReports,
                                                                      mStaged, mInner ? &*mInner : nullptr);
}

IZKControllerFactory* JVRAIControllerFactoryFactory::createSimpleAIControllerFactory()
{
    return new (JVRAllocBuckets::kControllers) JVRSimpleAIControllerFactory(
        mStateMachines, mGUIDs, mErrors, mpReports, mStaged, mInner ? &*mInner : nullptr);
}
