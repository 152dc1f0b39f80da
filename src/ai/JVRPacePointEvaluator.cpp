/*
 * Scores a pace point by distance, after fixed answers for one already engaged (1) and for one
 * that is unreachable or wrong for the trust level (0).
 */
#include "ai/JVRPacePointEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "animation/IZKBehaviorComponent.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRPacePointEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (object.isEngagedByMe())
    {
        return 1.0f;
    }
    int level = 0;
    if (context.behaviour)
    {
        static ZKStringToken const trustLevel("TrustLevel");
        context.behaviour->getVariableValueInt(trustLevel, level);
    }
    if ((level == 0 && !object.paceFearful) || (level == 1 && !object.paceCurious) ||
        (level == 2 && !object.pacePlayful) || !object.reachable)
    {
        return 0.0f;
    }
    float const factor = calculateDistanceFactor(context);
    float score = 1.0f - factor;
    // A factor of 0.4 gives 0.16 + 0.1 = 0.26, and 0.95 gives 0.05.
    if (factor <= 0.9f)
    {
        score = (factor < 0.5f ? factor * factor : factor) + 0.10000002f;
    }
    float const left = object.getTimeSinceDisengaged();
    // At 6 s the score is multiplied by 1 - 9/15 = 0.4.
    if (left >= 0.0f && left < 15.0f)
    {
        score *= 1.0f - (15.0f - left) / 15.0f;
    }
    return score;
}
