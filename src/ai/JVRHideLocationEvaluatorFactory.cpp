/*
 * Allocates hide-location evaluators in the AI bucket; the interactions and clock must outlive
 * them.
 */
#include "ai/JVRHideLocationEvaluatorFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRHideLocationEvaluator.h"
#include "core/memory/ZKMemoryOperators.h"

IJVRInterestEvaluator* JVRHideLocationEvaluatorFactory::create()
{
    return new (JVRAllocBuckets::kAI) JVRHideLocationEvaluator(mInteractions, mTime);
}
