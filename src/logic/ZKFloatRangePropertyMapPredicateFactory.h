#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

// "FloatRange": "PropertyKey" (required), "MinValue" and "MaxValue" (the finite float range by
// default), "MinValueKey" and "MaxValueKey" (none by default).
class ZKFloatRangePropertyMapPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;
};
