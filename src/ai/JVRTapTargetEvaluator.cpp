#include "ai/JVRTapTargetEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRPerformancePointManager.h"
#include "ai/JVRPropKeys.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRTapTargetEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    ZKPerceptionInfo const* const tap = context.container->getPerceptionInfo(ePerceptionInfo_SoftTouchWorld);
    if (!object.reachable || tap == nullptr ||
        (tap->activationCount <= 0.0f && !tap->isEngagedByMe() && tap->getTimeSinceDisengaged() >= 2.0f) ||
        hasNoPerformance(object))
    {
        return 0.0f;
    }
    float const squared = entityDistanceSq(*tap, object);
    if (squared < 0.0f || squared >= kNearbyDistanceSquared)
    {
        return 0.0f;
    }
    if (!context.performancePoints.checkAvailability(object.object, object.parent))
    {
        object.setEngagedByMe(false);
        removeInteraction(context, mInteractions);
        return 0.0f;
    }
    if (float const held = checkInteractionAndRoute(context, mInteractions, true); held != -1.0f)
    {
        return held;
    }
    IZKEntity const* const entity = object.object.getConst();
    bool const hasTreasure = entity != nullptr && entity->getBool(kTreasureAvailableToken, false);
    return 1.0f - squared * (1.0f / kNearbyDistanceSquared) + (hasTreasure ? 1.0f : 0.0f);
}
