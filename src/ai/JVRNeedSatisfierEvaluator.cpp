/*
 * Scores a perceived object: 1 while this animal holds it and it is available, a distance factor
 * when it is available and unheld, otherwise 0.
 */
#include "ai/JVRNeedSatisfierEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRPerformancePointManager.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRNeedSatisfierEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    // Toy objects count only during play, and other objects only outside it.
    if (isPlaying(context) != object.usesToy)
    {
        return 0.0f;
    }
    bool const available = context.performancePoints.checkAvailability(object.object, object.parent);
    if (IZKEntityInteraction const* const held =
            mInteractions.findByTarget(object.object, ZKEntityInteractionType::kNone))
    {
        if (available && held->getInitiator().getGUID() == context.entity.getGUID())
        {
            return 1.0f;
        }
        // Held by another animal or no longer available, so this animal's own claim is dropped
        // too.
        object.setEngagedByMe(false);
        removeInteraction(context, mInteractions);
        return 0.0f;
    }
    return available ? calculateDistanceFactor(context) : 0.0f;
}
