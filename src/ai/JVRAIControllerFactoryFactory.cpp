#include "ai/JVRAIControllerFactoryFactory.h"

#include "ai/JVRAIControllerFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRSimpleAIControllerFactory.h"
#include "core/memory/ZKMemoryOperators.h"

IZKControllerFactory* JVRAIControllerFactoryFactory::createAIControllerFactory()
{
    if (mpTime == nullptr)
    {
        return new (JVRAllocBuckets::kControllers)
            JVRAIControllerFactory(mStateMachines, mGUIDs, mErrors, mpReports, mStaged);
    }
    JVRAIControllerFactory::InnerState const inner{*mpTime, mpGroups};
    return new (JVRAllocBuckets::kControllers)
        JVRAIControllerFactory(mStateMachines, mGUIDs, mErrors, mpReports, mStaged, &inner);
}

IZKControllerFactory* JVRAIControllerFactoryFactory::createSimpleAIControllerFactory()
{
    return new (JVRAllocBuckets::kControllers)
        JVRSimpleAIControllerFactory(mStateMachines, mGUIDs, mErrors, mpReports);
}
