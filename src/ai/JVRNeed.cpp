/*
 * Drifts a need by rate times frame time and clamps direct changes to 0..1.
 */
#include "ai/JVRNeed.h"

#include "core/math/IZKUTimekeeper.h"

#include <algorithm>
#include <cmath>

void JVRNeed::update()
{
    if (std::fabs(mValue - mRestValue) <= kEpsilon)
    {
        return;
    }
    float const step = mRate * mTime.getFrameDeltaInSeconds();
    if (mValue > mRestValue)
    {
        // Stops at the rest value. The upper bound is never below it, because std::clamp needs low
        // <= high.
        mValue = std::clamp(mValue - step, mRestValue, std::max(mRestValue, 1.0f));
    }
    else
    {
        mValue = std::clamp(mValue + step, std::min(0.0f, mRestValue), mRestValue);
    }
}

void JVRNeed::adjustVal(float delta)
{
    setVal(mValue + delta);
}

void JVRNeed::setVal(float value)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
}
