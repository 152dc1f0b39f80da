/*
 * Scores an incoming object by nearness once its movement factor reaches 1, which takes a speed of
 * at least kAttentionSpeedThreshold; otherwise the score is 0.
 */
#include "ai/JVRIncomingObjectEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRIncomingObjectEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    return object.incoming && calculateMovementFactor(context) >= 1.0f ? calculateDistanceFactor(context)
                                                                       : 0.0f;
}
