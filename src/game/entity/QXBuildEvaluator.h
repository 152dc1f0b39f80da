#pragma once
#include "game/entity/IQXBuildEvaluator.h"

class IZKPropertyMapPredicate;
class QXEntitySlotMatcher;

// Whether an entity is a build slot that can take an item of a tag now: it has a "BuildingPoint",
// the predicate (if any) accepts it, and the candidate at its "Variation" (0 when missing or out of
// range, written back) carries the tag.
class QXBuildEvaluator : public IQXBuildEvaluator
{
public:
    explicit QXBuildEvaluator(QXEntitySlotMatcher& matcher) : mMatcher(matcher) {}

    bool entityCanBuildTag(IZKEntity& entity, ZKStringToken const& tag, IZKPropertyMapPredicate* predicate) const;
    // With the test that the slot's item ("SpawnedEntity") does not already carry the tag.
    bool entityCanBuildTag(IZKEntity& entity, ZKStringToken const& tag) const override;

    QXEntitySlotMatcher& getSlotMatcher() const { return mMatcher; }

private:
    QXEntitySlotMatcher& mMatcher;
};
