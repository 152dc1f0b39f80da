#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

// "BoolTest": "PropertyKey" (required), "BoolValue" (true by default).
class ZKBoolTestPropertyMapPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;
};
