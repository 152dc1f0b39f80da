#include "ai/JVRSleepLocationEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRSleepLocationEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    if (IZKEntityInteraction const* const held =
            mInteractions.findByTarget(object.object, ZKEntityInteractionType::kClaim))
    {
        if (held->getInitiator().getGUID() == context.entity.getGUID())
        {
            return 1.0f;
        }
        object.setEngagedByMe(false);
        removeInteraction(context, mInteractions);
        return 0.0f;
    }
    return object.isEngagedByMe() ? 1.0f : calculateDistanceFactor(context);
}
