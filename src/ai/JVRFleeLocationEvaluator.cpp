/*
 * Scores one place as somewhere to flee to, by its distance and by how squarely it lies opposite
 * the point of interest.
 */
#include "ai/JVRFleeLocationEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include <algorithm>

float JVRFleeLocationEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo const& object = *context.object;
    if (!object.reachable)
    {
        return 0.0f;
    }
    if (object.isEngagedByMe())
    {
        // A place already in use keeps the full score unless a scary toy moves faster than 0.5;
        // then it is scored afresh like the others.
        ZKPerceptionInfo const* const scary = context.container->getPerceptionInfo(ePerceptionInfo_ScaryToy);
        if (scary == nullptr || scary->speed <= 0.5f)
        {
            return 1.0f;
        }
    }
    float const score = 1.0f - calculateDistanceFactor(context);
    IZKEntity const* const animal = context.entity.getConst();
    IZKEntity const* const interest =
        context.pointOfInterest != nullptr ? context.pointOfInterest->object.getConst() : nullptr;
    IZKEntity const* const place = object.object.getConst();
    if (animal == nullptr || interest == nullptr || place == nullptr)
    {
        return score;
    }
    ZKUVector3 const toInterest =
        (interest->getWorldTranslation() - animal->getWorldTranslation()).normalized();
    ZKUVector3 const toPlace = (place->getWorldTranslation() - animal->getWorldTranslation()).normalized();
    // A place directly opposite the interest has a dot of -1 and keeps its whole score; one at the
    // side or toward the interest keeps a tenth.
    return score * std::clamp(-toInterest.dot(toPlace), 0.1f, 1.0f);
}
