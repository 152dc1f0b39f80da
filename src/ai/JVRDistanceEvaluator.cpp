/*
 * Scores an object by the inherited distance factor alone, unchanged.
 */
#include "ai/JVRDistanceEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRDistanceEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    return calculateDistanceFactor(context);
}
