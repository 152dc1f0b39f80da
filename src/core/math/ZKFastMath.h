#pragma once
#include <cmath>

// Square roots and reciprocals at the speed of the console's estimate instructions. The hardware
// estimates differ between processors, so the estimate here is the exact value: runs then give the
// same results on every host.
namespace ZKFastMath
{
inline float reciprocalSqrtEstimate(float x)
{
    return 1.0f / std::sqrt(x);
}

// 1 / sqrt(x): the estimate refined by NewtonSteps Newton steps; infinite for 0.
template <int NewtonSteps> inline float invsqrtf(float x)
{
    float e = reciprocalSqrtEstimate(x);
    for (int step = 0; step < NewtonSteps; ++step)
    {
        e = e * (1.5f - 0.5f * x * e * e);
    }
    return e;
}

// sqrt(x), 0 for 0.
inline float Sqrt(float const& x)
{
    return x == 0.0f ? 0.0f : x * invsqrtf<1>(x);
}

// 1 / x as the reciprocal estimate, with no refinement.
inline float Inverse(float const& x)
{
    return 1.0f / x;
}
} // namespace ZKFastMath
