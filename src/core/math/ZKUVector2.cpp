/*
 * Normalizes by the exact square root; a squared length that underflows to 0 or is NaN also gives
 * zero.
 */
#include "core/math/ZKUVector2.h"

#include <cmath>

void ZKUVector2::normalize()
{
    float const lengthSqr = x * x + y * y;
    if (lengthSqr > 0.0f)
    {
        float const length = std::sqrt(lengthSqr);
        x /= length;
        y /= length;
    }
    else
    {
        x = 0.0f;
        y = 0.0f;
    }
}
