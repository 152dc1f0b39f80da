/*
 * Turns the distance factor into a score that stays above 0, so a far animal can still win an
 * empty slot.
 */
#include "ai/JVRAnimalEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include <algorithm>

float JVRAnimalEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    if (context.object->isEngagedByMe())
    {
        return 1.0f;
    }
    float factor = calculateDistanceFactor(context);
    if (factor < 0.75f)
    {
        factor += sRandomGenerator.getRandomFloat(-0.2f, 0.2f);
    }
    // Noise can take 0.1 down to -0.1; the floor lifts that to 0.01.
    return std::clamp(factor, 0.01f, 1.0f);
}
