/*
 * Scores a performance point in stages: a hold left from an earlier call, then the current
 * interaction and route, then engagement, and last the distance. The hold flag outlives the call
 * and is set again only when checkInteractionAndRoute returns 1.
 */
#include "ai/JVRPerformancePointEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRPerformancePointManager.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRPerformancePointEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    if (mHolding)
    {
        if (!context.performancePoints.checkAvailability(object.object, object.parent))
        {
            object.setEngagedByMe(false);
            removeInteraction(context, mInteractions);
            return 0.0f;
        }
        mHolding = false;
    }
    float const held = checkInteractionAndRoute(context, mInteractions, object.timeInSlot > 0.1f);
    if (held == 1.0f)
    {
        mHolding = true;
        return 1.0f;
    }
    if (held == 0.0f)
    {
        return 0.0f;
    }
    if (object.isEngagedByMe())
    {
        return 1.0f;
    }
    float const left = object.getTimeSinceDisengaged();
    // A negative time passes this test. A point left 59 s ago scores 0, while one left 60 s ago
    // can score again.
    if ((left >= 0.0f && left < 60.0f) || hasNoPerformance(object))
    {
        return 0.0f;
    }
    // Toy points count only while the animal plays, and the other points only while it does not.
    return isPlaying(context) != object.usesToy ? 0.0f : calculateDistanceFactor(context);
}
