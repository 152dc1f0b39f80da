/*
 * Turns a description into a colliding-entity predicate, building the nested predicate first
 * through another factory. If either required part is missing, the outcome is one report and a
 * null result.
 */
#include "game/entity/QXCollidingEntityMatchesPredicatePredicateFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/QXCollidingEntityMatchesPredicatePredicate.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMapPredicate>
QXCollidingEntityMatchesPredicatePredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    ZKURefCountedPtr<IZKPropertyMap> const innerDescription = description.getPropertyMap(kPredicateToken, nullptr);
    IZKPropertyMap const& data = description;
    // Read by pointer, so that an absent layer can be told from any layer value.
    auto const* const layer = data.getPropertyPointerConst<eZKCollisionLayer>(kCollisionLayerToken);
    ZKURefCountedPtr<IZKPropertyMapPredicate> const inner =
        innerDescription ? mPredicates.createPropertyMapPredicate(*innerDescription) : nullptr;
    if (!inner || layer == nullptr)
    {
        mErrors.report("A \"CollidingEntityMatchesPredicate\" predicate needs a \"Predicate\" that can be built "
                       "and a \"CollisionLayer\": none is made.");
        return nullptr;
    }
    QXCollidingEntityMatchesPredicatePredicate::Test test{
        inner, *layer, data.getPropertyKey(kPropertyKeyToken, kEntityHandleToken), data.getBool(kBoolValueToken, true)};
    // The layer was copied into test, but the predicate keeps the world and settings handles by
    // reference, so they must outlive it.
    return new (kAllocBucketGeneral) QXCollidingEntityMatchesPredicatePredicate(mWorld, mSettings, test);
}
