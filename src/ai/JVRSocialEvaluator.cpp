#include "ai/JVRSocialEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"

float JVRSocialEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (object.inFrontCosine >= -0.7f)
    {
        return 0.0f;
    }
    float const time = calculateTimeFactor(context);
    return object.lookingAtMe ? time : time * calculateDistanceFactor(context);
}
