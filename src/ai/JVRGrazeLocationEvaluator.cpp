/*
 * Scores a graze patch by its distance, its recent use and the current grazing time.
 */
#include "ai/JVRGrazeLocationEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRGrazeLocationEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (!object.reachable)
    {
        return 0.0f;
    }
    float const left = object.getTimeSinceDisengaged();
    if (left > 0.0f && left < 10.0f)
    {
        return 0.0f;
    }
    float const scale = *context.distanceScale;
    // With a scale of 10, distances 5, 10 and 20 give about 4, 1 and 0.25; kStillSpeed keeps the
    // divisor above zero.
    float const score = scale * scale / (object.distanceSq + kStillSpeed);
    float const engaged = object.getTimeSinceEngaged();
    return engaged > kStillSpeed ? score + (20.0f / engaged - 1.0f) : score;
}
