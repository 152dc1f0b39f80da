/*
 * Gives a performance point its distance factor when another entity holds it or the manager does
 * not report it available, and 0 otherwise.
 */
#include "ai/JVRActivePerformancePointEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRPerformancePointManager.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRActivePerformancePointEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (hasNoPerformance(object) || object.isEngagedByMe() || object.interacting)
    {
        return 0.0f;
    }
    IZKEntityInteraction const* const held =
        mInteractions.findByTarget(object.object, ZKEntityInteractionType::kNone);
    // An interaction this animal started itself counts as free, so its own hold alone does not
    // make the point score.
    bool const free = held == nullptr || held->getInitiator().getGUID() == context.entity.getGUID();
    if (free && context.performancePoints.checkAvailability(object.object, object.parent))
    {
        return 0.0f;
    }
    return calculateDistanceFactor(context);
}
