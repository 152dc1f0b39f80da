/*
 * Ranks food by who has it before looking at distance. The order of the tests matters: food
 * attached to this animal scores 2, above the 1 for food it has merely claimed, and neither case
 * reaches the timeout test.
 */
#include "ai/JVRReachableLocationNoOtherInteractionEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "ai/JVRReachableLocationEvaluator.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRReachableLocationNoOtherInteractionEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    if (object.object.getConst() == nullptr)
    {
        return 0.0f;
    }
    if (object.attachedToMe)
    {
        return 2.0f;
    }
    if (object.attachedToAnotherAnimal)
    {
        return 0.0f;
    }
    if (IZKEntityInteraction const* const held =
            mInteractions.findByTarget(object.object, ZKEntityInteractionType::kClaim))
    {
        // A claim names its initiator, so the animal's own claim keeps the food, while another's
        // makes this animal give up its interaction and score 0.
        if (held->getInitiator().getGUID() == context.entity.getGUID())
        {
            return 1.0f;
        }
        removeInteraction(context, mInteractions);
        return 0.0f;
    }
    return JVRReachableLocationEvaluator::timedOut(object) ? 0.0f : calculateDistanceFactor(context);
}
