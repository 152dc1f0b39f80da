/*
 * Resolves the picked entity and lets the build evaluator decide whether the stored tag can be
 * built on it.
 */
#include "game/tools/QXEntityCanBuildMatchingTagRayPickOperator.h"

#include "entity/IZKEntity.h"
#include "game/entity/IQXBuildEvaluator.h"
#include "physics/ZKRayPickOutput.h"

#include <utility>

QXEntityCanBuildMatchingTagRayPickOperator::QXEntityCanBuildMatchingTagRayPickOperator(
    IQXBuildEvaluator const& evaluator, ZKStringToken tag)
    : mEvaluator(evaluator), mTag(std::move(tag))
{
}

bool QXEntityCanBuildMatchingTagRayPickOperator::operator()(ZKRayPickOutput const& output) const
{
    // The pick is const, so a copy of its handle provides the non-const one used for operator->.
    ZKEntityHandle picked = output.entity;
    IZKEntity* const entity = picked.operator->();
    return entity != nullptr && mEvaluator.entityCanBuildTag(*entity, mTag);
}
