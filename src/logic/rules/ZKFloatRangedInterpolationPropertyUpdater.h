#pragma once
#include "logic/rules/ZKPropertyUpdater.h"

// Interpolates from minimum to maximum as the interpolant goes from the minimum to the maximum
// threshold (both inclusive); outside them, or for a NaN, the default value. Equal thresholds give
// the minimum at the threshold.
class ZKFloatRangedInterpolationPropertyUpdater final : public ZKPropertyUpdater
{
public:
    struct Inputs
    {
        float const& minimum;
        float const& maximum;
        float const& interpolant;
        float const& minThreshold;
        float const& maxThreshold;
        float const& defaultValue;
    };

    ZKFloatRangedInterpolationPropertyUpdater(IZKPropertyMap& table, float& target, Inputs const& inputs)
        : ZKPropertyUpdater(table, target), mIn(inputs)
    {
    }

private:
    float compute() const override;

    Inputs mIn;
};
