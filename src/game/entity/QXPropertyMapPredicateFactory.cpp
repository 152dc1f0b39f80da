/*
 * Adds the game's predicate kinds by name, in the constructor, on top of what the base factory
 * sets up.
 */
#include "game/entity/QXPropertyMapPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/entity/QXCollidingEntityMatchesPredicatePredicateFactory.h"
#include "game/entity/QXEntityMatchesBuildTagPredicateFactory.h"

QXPropertyMapPredicateFactory::QXPropertyMapPredicateFactory(Services const& services)
    : ZKPropertyMapPredicateFactory(services.guids, services.random)
{
    registerPredicateFactory(ZKStringToken("EntityMatchesBuildTag"),
                             new (kAllocBucketGeneral) QXEntityMatchesBuildTagPredicateFactory(services.errors));
    // Receives this factory while it is still being constructed, so its constructor may keep the
    // reference but should not create predicates through it yet.
    registerPredicateFactory(ZKStringToken("CollidingEntityMatchesPredicate"),
                             new (kAllocBucketGeneral) QXCollidingEntityMatchesPredicatePredicateFactory(
                                 services.world, services.settings, *this, services.errors));
}
