#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

// Interim: stands at the property-map predicate factory's place until the game's entity work
// builds the real one. It makes no predicate.
class QXInterimPredicateFactory : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate> createPropertyMapPredicate(IZKPropertyMap&) const override
    {
        return nullptr;
    }
};
