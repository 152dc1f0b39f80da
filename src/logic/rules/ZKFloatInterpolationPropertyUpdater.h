/*
 * Blends two inputs by a third and returns the result as the value for the target that the base
 * class was given. All inputs are read again at each computation, so changed variables take effect
 * at the next one.
 */
#pragma once
#include "logic/rules/ZKFloatVariableBinding.h"
#include "logic/rules/ZKPropertyUpdater.h"

// target = minimum + (maximum - minimum) * interpolant; an interpolant outside 0..1 extrapolates.
class ZKFloatInterpolationPropertyUpdater final : public ZKPropertyUpdater
{
public:
    ZKFloatInterpolationPropertyUpdater(IZKPropertyMap& table, ZKPropertyKey const& target,
                                        ZKFloatVariableBinding const& minimum,
                                        ZKFloatVariableBinding const& maximum,
                                        ZKFloatVariableBinding const& interpolant)
        : ZKPropertyUpdater(table, target), mMinimum(minimum), mMaximum(maximum), mInterpolant(interpolant)
    {
    }

private:
    float compute(IZKPropertyMap const& table) const override
    {
        // Read once because the formula uses it twice. With minimum 10 and maximum 20, an
        // interpolant of 0.25 gives 12.5 and one of 1.5 gives 25.
        float const minimum = mMinimum.read(table);
        return minimum + (mMaximum.read(table) - minimum) * mInterpolant.read(table);
    }

    // Held as copies, so the constructor's arguments may be temporaries.
    ZKFloatVariableBinding mMinimum;
    ZKFloatVariableBinding mMaximum;
    ZKFloatVariableBinding mInterpolant;
};
