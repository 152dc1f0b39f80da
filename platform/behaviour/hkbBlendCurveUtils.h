#pragma once
#include "hkbase/hkBaseTypes.h"

// Curves that turn a blend's progress (0 to 1) into its weight. Each runs from 0 to 1; smooth ends
// have zero slope, linear ends slope one.
class hkbBlendCurveUtils
{
public:
    enum BlendCurve : hkInt8
    {
        BLEND_CURVE_SMOOTH = 0,
        BLEND_CURVE_LINEAR = 1,
        BLEND_CURVE_LINEAR_TO_SMOOTH = 2,
        BLEND_CURVE_SMOOTH_TO_LINEAR = 3,
    };

    // t is clamped into [0, 1]; an unknown curve is linear.
    static hkReal evaluateBlendCurve(BlendCurve curve, hkReal t);
};
