#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

// "PropertyMatch": "PropertyKey" (required), the expected value under the key that "PropertyKey"
// names (required) and "BoolValue", the expected outcome (true by default).
class ZKPropertyMatchPropertyMapPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;
};
