/*
 * Scores a place by distance, or 0 once it has timed out. The test is static and needs only the
 * record, so other evaluators can share it.
 */
#include "ai/JVRReachableLocationEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRPropKeys.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRReachableLocationEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    return timedOut(*context.object) ? 0.0f : calculateDistanceFactor(context);
}

bool JVRReachableLocationEvaluator::timedOut(ZKPerceptionInfo const& object)
{
    IZKEntity const* const entity = object.object.getConst();
    // A missing entity or property yields -1, which turns the timeout off. With a timeout of 5, an
    // unreachable place still counts at 5.0 s and drops out just after.
    float const timeout = entity != nullptr ? entity->getFloat(kTimeoutIfUnreachableToken, -1.0f) : -1.0f;
    return object.timeHeldByPlayer <= 0.0f && timeout >= 0.0f && object.timePerceived > timeout &&
           !object.reachable;
}
