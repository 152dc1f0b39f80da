/*
 * Counts samples and, once the settling ones are past, keeps the latest sample as it is, without
 * smoothing.
 */
#include "input/ZKUInputOrientation.h"

void ZKUInputOrientation::addEntry(ZKUVector3 const& sample)
{
    if (updateStreakValues(mCount, mStreak))
    {
        mCurrent = sample;
    }
}

bool ZKUInputOrientation::updateStreakValues(int& count, int& streak)
{
    // The count stops at 11, so it cannot overflow however long samples arrive.
    if (count <= kSettlingSamples)
    {
        ++count;
    }
    if (count <= kSettlingSamples)
    {
        return false;
    }
    streak = 0;
    return true;
}
