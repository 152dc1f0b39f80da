#pragma once
#include "logic/rules/ZKPropertyUpdaterFactory.h"

// Binds "ScaleValue" and "SourceValue" (each naming a variable, default "zero"; without the
// variable 0.333 and 0).
class ZKFloatScalerPropertyUpdaterFactory final : public ZKPropertyUpdaterFactory
{
private:
    IZKAction* build(IZKPropertyMap const& description, IZKPropertyMap& table,
                     ZKPropertyKey const& target) const override;
};
