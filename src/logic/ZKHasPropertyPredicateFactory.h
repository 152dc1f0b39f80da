/*
 * Declares the factory for predicates that test whether a property is present.
 */
#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

// "HasProperty": "PropertyKey" (required).
class ZKHasPropertyPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    // Null when the description holds no property key.
    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;
};
