/*
 * Steps a referenced value toward its baseline, which can be swapped temporarily and put back.
 */
#include "ai/JVRBaselineDrift.h"

#include <algorithm>

bool JVRBaselineDrift::drift(float seconds)
{
    if (mValue > mBaseline)
    {
        // Added, so the down rate must be negative: 0.52 at -0.1 for 0.5 s gives 0.47.
        mValue += mDownRate * seconds;
        return mValue < mBaseline;
    }
    if (mValue < mBaseline)
    {
        mValue += mUpRate * seconds;
        return mValue > mBaseline;
    }
    return false;
}

void JVRBaselineDrift::saveBaseline()
{
    // Overriding 0.5 with 0.8, then 0.2, still restores 0.5.
    if (mSavedBaseline < 0.0f)
    {
        mSavedBaseline = mBaseline;
    }
}

void JVRBaselineDrift::overrideBaseline(float value)
{
    saveBaseline();
    mBaseline = std::clamp(value, 0.0f, 1.0f);
}

void JVRBaselineDrift::restoreBaseline()
{
    if (mSavedBaseline >= 0.0f)
    {
        mBaseline = mSavedBaseline;
        mSavedBaseline = -1.0f;
    }
}
