/*
 * Makes builders on the heap over the shared factory managers and error handler, and deletes them
 * together with any container nobody took.
 */
#include "ai/JVRComparisonActionContainerBuilderFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRComparisonActionContainerBuilder.h"
#include "core/memory/ZKMemoryOperators.h"

IZKComparisonActionContainerBuilder* JVRComparisonActionContainerBuilderFactory::create()
{
    return new (JVRAllocBuckets::kAI) JVRComparisonActionContainerBuilder(mComparisons, mActions, mErrors);
}

void JVRComparisonActionContainerBuilderFactory::destroy(IZKComparisonActionContainerBuilder& builder)
{
    delete &builder;
}
