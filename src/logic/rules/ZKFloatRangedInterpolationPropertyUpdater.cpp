#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdater.h"

float ZKFloatRangedInterpolationPropertyUpdater::compute() const
{
    float const x = mIn.interpolant;
    if (x < mIn.minThreshold || !(x <= mIn.maxThreshold))
    {
        return mIn.defaultValue;
    }
    float const window = mIn.maxThreshold - mIn.minThreshold;
    if (window == 0.0f)
    {
        return mIn.minimum;
    }
    return mIn.minimum + ((x - mIn.minThreshold) / window) * (mIn.maximum - mIn.minimum);
}
