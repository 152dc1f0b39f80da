/*
 * Scores the perceived object 1 while its activation count is above zero and 0 otherwise, and sets
 * its engaged mark to match.
 */
#include "ai/JVRWorldTouchEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRWorldTouchEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    bool const touched = object.activationCount > 0.0f;
    object.setEngagedByMe(touched);
    return touched ? 1.0f : 0.0f;
}
