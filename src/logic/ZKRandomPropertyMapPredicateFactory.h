/*
 * Declares the factory that builds chance predicates around one shared random source.
 */
#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

class IZKURandom;

// "Random": "ChanceToHit" (required).
class ZKRandomPropertyMapPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    explicit ZKRandomPropertyMapPredicateFactory(IZKURandom const& random) : mRandom(random) {}

    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;

private:
    // Not owned; the predicates keep this same reference, so the source must outlive them as well
    // as the factory.
    IZKURandom const& mRandom;
};
