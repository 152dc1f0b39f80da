/*
 * Scores a drinking place: 0 when unreachable, 1 when this animal is already engaged with it,
 * otherwise by distance.
 */
#include "ai/JVRDrinkLocationEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include <algorithm>

float JVRDrinkLocationEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (!object.reachable)
    {
        return 0.0f;
    }
    if (object.isEngagedByMe())
    {
        return 1.0f;
    }
    float factor = calculateDistanceFactor(context);
    if (factor < 0.75f)
    {
        factor += sRandomGenerator.getRandomFloat(-0.2f, 0.2f);
    }
    // Noise can push 0.1 down to -0.1; the floor of 0.01 keeps a reachable place above an
    // unreachable one.
    return std::clamp(factor, 0.01f, 1.0f);
}
