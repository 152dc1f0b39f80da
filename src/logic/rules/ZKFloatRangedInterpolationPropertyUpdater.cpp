/*
 * Maps an interpolant within a threshold window onto a value range, with a separate result outside
 * it.
 */
#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdater.h"

float ZKFloatRangedInterpolationPropertyUpdater::compute(IZKPropertyMap const& table) const
{
    float const x = mIn.interpolant.read(table);
    float const minThreshold = mIn.minThreshold.read(table);
    float const maxThreshold = mIn.maxThreshold.read(table);
    // The negated comparison also catches a NaN, for which x <= maxThreshold is false.
    if (x < minThreshold || !(x <= maxThreshold))
    {
        return mIn.defaultValue.read(table);
    }
    float const minimum = mIn.minimum.read(table);
    float const window = maxThreshold - minThreshold;
    // Avoids dividing 0 by 0.
    if (window == 0.0f)
    {
        return minimum;
    }
    // Thresholds 2 and 4 with x = 3 give half the range: 15 between 10 and 20.
    return minimum + ((x - minThreshold) / window) * (mIn.maximum.read(table) - minimum);
}
