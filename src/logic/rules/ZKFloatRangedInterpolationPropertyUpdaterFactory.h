#pragma once
#include "logic/rules/ZKPropertyUpdaterFactory.h"

// Binds the interpolation's inputs, then "MinThresholdValue" (default "zero", else 0),
// "MaxThresholdValue" and "DefaultValueProperty" (default "one", else 1).
class ZKFloatRangedInterpolationPropertyUpdaterFactory final : public ZKPropertyUpdaterFactory
{
private:
    IZKAction* build(IZKPropertyMap const& description, IZKPropertyMap& table,
                     ZKPropertyKey const& target) const override;
};
