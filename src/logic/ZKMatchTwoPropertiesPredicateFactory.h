#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

// "MatchTwoProperties": "FirstPropertyKey" and "SecondPropertyKey" (required), "BoolValue", the
// expected outcome (true by default).
class ZKMatchTwoPropertiesPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;
};
