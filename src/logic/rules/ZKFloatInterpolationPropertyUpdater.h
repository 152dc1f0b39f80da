#pragma once
#include "logic/rules/ZKPropertyUpdater.h"

// target = minimum + (maximum - minimum) * interpolant; an interpolant outside 0..1 extrapolates.
class ZKFloatInterpolationPropertyUpdater final : public ZKPropertyUpdater
{
public:
    ZKFloatInterpolationPropertyUpdater(IZKPropertyMap& table, float& target, float const& minimum,
                                        float const& maximum, float const& interpolant)
        : ZKPropertyUpdater(table, target), mMinimum(minimum), mMaximum(maximum), mInterpolant(interpolant)
    {
    }

private:
    float compute() const override { return mMinimum + (mMaximum - mMinimum) * mInterpolant; }

    float const& mMinimum;
    float const& mMaximum;
    float const& mInterpolant;
};
