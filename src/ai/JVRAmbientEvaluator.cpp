/*
 * Scores what the animal might glance at, in stages that may each end the evaluation. Excluded
 * points and things not in front drop out first, then engagement, player attention, movement and
 * time are tested in that order. An earlier stage therefore outranks a later one.
 */
#include "ai/JVRAmbientEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include <algorithm>
#include <cmath>

float JVRAmbientEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    switch (object.type)
    {
    case ePerceptionInfo_DrinkPoint:
    case ePerceptionInfo_GrazePoint:
    case ePerceptionInfo_PacePoint:
    case ePerceptionInfo_FleePoint:
        return 0.0f;
    default:
        break;
    }
    if ((object.type == ePerceptionInfo_PerformancePoint && hasNoPerformance(object)) ||
        object.inFrontCosine <= 0.0f)
    {
        return 0.0f;
    }
    if (object.isEngagedByMe() || object.interacting)
    {
        return 1.0f;
    }
    // The context is shared between evaluations, so the flag is raised for this one call and
    // lowered again at once.
    context.decayTimeFactor = true;
    float const time = calculateTimeFactor(context);
    context.decayTimeFactor = false;
    if (object.playerInteracting || object.underCursor)
    {
        return std::clamp(time, 0.0f, 1.0f);
    }
    if (float const movement = calculateMovementFactor(context); movement != 0.0f)
    {
        return std::clamp(movement, 0.0f, 1.0f);
    }
    if ((context.slotBest != nullptr && std::fabs(context.slotBest->speed) > kStillSpeed) || time <= 0.0f)
    {
        return 0.0f;
    }
    if (time >= 2.0f)
    {
        return 1.0f;
    }
    // A time of 0.8 with a distance factor of 0.5 scores 0.4 or 0.8, at about even odds.
    float const score =
        sRandomGenerator.getRandomInteger(0, 100) < 50 ? time * calculateDistanceFactor(context) : time;
    return std::clamp(score, 0.0f, 1.0f);
}
