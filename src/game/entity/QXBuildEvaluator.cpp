/*
 * Tests whether a slot entity can take an item with a given tag. The shorter overload supplies a
 * predicate on the spawned entity and leaves the work to the longer one.
 */
#include "game/entity/QXBuildEvaluator.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntityMatchesBuildTagPredicate.h"
#include "game/entity/QXNextMatchingItemChooser.h"

bool QXBuildEvaluator::entityCanBuildTag(IZKEntity& entity, ZKStringToken const& tag,
                                         IZKPropertyMapPredicate* predicate) const
{
    if (static_cast<IZKPropertyMap const&>(entity)[kBuildingPointToken].getBaseValue() == nullptr)
    {
        return false;
    }
    if (predicate != nullptr && !predicate->check(entity))
    {
        return false;
    }
    // Comes last because choosing may write "Variation" back to the entity; one refused by the
    // earlier tests is left unchanged.
    return QXNextMatchingItemChooser(mMatcher, tag, 0, false).chooseDescription(entity).isValid();
}

bool QXBuildEvaluator::entityCanBuildTag(IZKEntity& entity, ZKStringToken const& tag) const
{
    QXEntityMatchesBuildTagPredicate notYetBuilt(kSpawnedEntityToken, tag, false);
    return entityCanBuildTag(entity, tag, &notYetBuilt);
}
