#include "ai/JVRSolicitPlayEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRSolicitPlayEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (object.playerInteracting)
    {
        return 1.0f;
    }
    if (float const tap = calculateTapScore(context); tap > 0.0f)
    {
        return tap;
    }
    if (object.isEngagedByMe())
    {
        return 1.0f;
    }
    float value = 0.0f;
    if (object.isAttentionTarget)
    {
        context.decayTimeFactor = true;
        value = calculateTimeFactor(context);
        context.decayTimeFactor = false;
    }
    if (value != 0.0f)
    {
        return value;
    }
    if (float const movement = calculateMovementFactor(context); movement != 0.0f)
    {
        return movement;
    }
    float const distance = calculateDistanceFactor(context);
    return object.type == ePerceptionInfo_ScaryToy && distance < 0.2f ? 0.0f : distance;
}
