/*
 * Maps a blend's progress, clamped to 0 to 1, onto an eased weight.
 */
#include "behaviour/hkbBlendCurveUtils.h"

#include <algorithm>

hkReal hkbBlendCurveUtils::evaluateBlendCurve(BlendCurve curve, hkReal t)
{
    hkReal const x = std::clamp(t, 0.0f, 1.0f);
    switch (curve)
    {
    case BLEND_CURVE_SMOOTH:
        return x * x * (3.0f - 2.0f * x);
    // The slope falls from 1 to 0; 0.5 gives 0.625.
    case BLEND_CURVE_LINEAR_TO_SMOOTH:
        return x + x * x - x * x * x;
    case BLEND_CURVE_SMOOTH_TO_LINEAR:
        return 2.0f * x * x - x * x * x;
    default:
        return x;
    }
}
