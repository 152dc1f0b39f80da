#pragma once
#include "logic/rules/IZKComparisonFactory.h"

// Builds a dice roll of "PercentChance" (default 0).
class ZKRandomChanceComparisonFactory final : public IZKComparisonFactory
{
public:
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
