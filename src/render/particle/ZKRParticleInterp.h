#pragma once
#include "core/math/ZKUColor.h"

// Four values at the times 0, t1, t2 and 1 with straight lines between them: how fade, size and
// colour change over a particle's life.
template <class T> class ZKRParticleInterp
{
public:
    T interp(float t) const
    {
        if (t <= 0.0f)
        {
            return mValues[0];
        }
        if (t < mTimes[0])
        {
            return lerp(mValues[0], mValues[1], t / mTimes[0]);
        }
        if (t < mTimes[1])
        {
            return lerp(mValues[1], mValues[2], (t - mTimes[0]) / (mTimes[1] - mTimes[0]));
        }
        if (t < 1.0f)
        {
            return lerp(mValues[2], mValues[3], (t - mTimes[1]) / (1.0f - mTimes[1]));
        }
        return mValues[3];
    }

    T mValues[4]{};
    // t1 and t2 side by side, as files hold them.
    float mTimes[2] = {0.1f, 0.5f};

private:
    static T lerp(T const& a, T const& b, float f) { return a + (b - a) * f; }
};

// Colours blend component by component, alpha included.
template <> inline ZKUColor ZKRParticleInterp<ZKUColor>::lerp(ZKUColor const& a, ZKUColor const& b, float f)
{
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
