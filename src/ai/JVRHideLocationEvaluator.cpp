/*
 * Scores a hide point from its reachability, its use by animals, its distance and its separation
 * from the point of interest. A refusal is stamped on the perception record, so later calls on
 * that record return 0 early.
 */
#include "ai/JVRHideLocationEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "core/math/IZKUTimekeeper.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

float JVRHideLocationEvaluator::detailedEvaluate(EvaluatorInfo& context)
{
    ZKPerceptionInfo& object = *context.object;
    float const now = mTime.getTimeSinceStartup();
    // A negative stamp means no refusal yet. A point refused at 100 s still scores 0 at 119 s and
    // is considered again at 120 s.
    if ((object.hidePointEvalTime >= 0.0f && now - object.hidePointEvalTime < 20.0f) || !object.reachable)
    {
        return 0.0f;
    }
    if (mInteractions.find(context.entity, object.object, ZKEntityInteractionType::kUse,
                           ZKEntityInteractionType::kNone) != nullptr)
    {
        object.interacting = true;
        return 1.0f;
    }
    // Claims are looked up only within 3 m (squared 9).
    if (object.distanceSq < 9.0f && !object.interacting &&
        mInteractions.findByTarget(object.object, ZKEntityInteractionType::kClaim) != nullptr)
    {
        object.hidePointEvalTime = now;
        return 0.0f;
    }
    float const scale = *context.distanceScale;
    // With scale 10 and a point 6 m away this gives 0.25 * (100 - 36) = 16.
    float score = 0.25f * (scale * scale - object.distanceSq);
    IZKEntity const* const interest =
        context.pointOfInterest != nullptr ? context.pointOfInterest->object.getConst() : nullptr;
    IZKEntity const* const place = object.object.getConst();
    if (interest != nullptr && place != nullptr)
    {
        // Height is ignored. At scale 10 and 5 m apart the penalty is about 150 / 25 = 6; the
        // small constant keeps the division finite when both share a spot.
        ZKUVector3 const apart = interest->getWorldTranslation() - place->getWorldTranslation();
        score -= 1.5f * scale * scale / (apart.x * apart.x + apart.z * apart.z + kStillSpeed);
    }
    return score < 0.0f ? 0.0f : score;
}
