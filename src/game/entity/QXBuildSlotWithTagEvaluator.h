#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntityOperator.h"
#include "game/entity/QXEntityMatchesBuildTagPredicate.h"

class QXBuildEvaluator;

// The filter of a slot-tag cache: accepts a slot that can take an item of its tag and whose item
// ("SpawnedEntity") does not already carry the tag.
class QXBuildSlotWithTagEvaluator final : public IZKEntityOperator
{
public:
    QXBuildSlotWithTagEvaluator(QXBuildEvaluator const& evaluator, ZKStringToken const& tag);

    bool operateOnEnt(IZKEntity& entity) override;

private:
    QXBuildEvaluator const& mEvaluator;
    ZKStringToken mTag;
    QXEntityMatchesBuildTagPredicate mNotYetBuilt;
};
