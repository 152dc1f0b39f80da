#pragma once
#include "logic/rules/ZKFloatVariableBinding.h"
#include "logic/rules/ZKPropertyUpdater.h"

// Interpolates from minimum to maximum as the interpolant goes from the minimum to the maximum
// threshold (both inclusive); outside them, or for a NaN, the default value. Equal thresholds give
// the minimum at the threshold.
class ZKFloatRangedInterpolationPropertyUpdater final : public ZKPropertyUpdater
{
public:
    struct Inputs
    {
        ZKFloatVariableBinding minimum;
        ZKFloatVariableBinding maximum;
        ZKFloatVariableBinding interpolant;
        ZKFloatVariableBinding minThreshold;
        ZKFloatVariableBinding maxThreshold;
        ZKFloatVariableBinding defaultValue;
    };

    ZKFloatRangedInterpolationPropertyUpdater(IZKPropertyMap& table, ZKPropertyKey const& target,
                                              Inputs const& inputs)
        : ZKPropertyUpdater(table, target), mIn(inputs)
    {
    }

private:
    float compute(IZKPropertyMap const& table) const override;

    Inputs mIn;
};
