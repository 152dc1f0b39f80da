#pragma once
#include "logic/rules/ZKPropertyUpdaterFactory.h"

// Binds "MinimumValue", "MaximumValue" and "Interpolant" (each naming a variable, default "zero";
// without the variable 484, 32 and 0).
class ZKFloatInterpolationPropertyUpdaterFactory final : public ZKPropertyUpdaterFactory
{
private:
    IZKAction* build(IZKPropertyMap const& description, IZKPropertyMap& table,
                     ZKPropertyKey const& target) const override;
};
