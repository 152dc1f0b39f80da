/*
 * Puts each entity it is given to the shared build evaluator, together with the tag and a
 * predicate made from it once, at construction.
 */
#include "game/entity/QXBuildSlotWithTagEvaluator.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildEvaluator.h"

QXBuildSlotWithTagEvaluator::QXBuildSlotWithTagEvaluator(QXBuildEvaluator const& evaluator, ZKStringToken const& tag)
    : mEvaluator(evaluator), mTag(tag), mNotYetBuilt(kSpawnedEntityToken, tag, false)
{
}

bool QXBuildSlotWithTagEvaluator::operateOnEnt(IZKEntity& entity)
{
    return mEvaluator.entityCanBuildTag(entity, mTag, &mNotYetBuilt);
}
