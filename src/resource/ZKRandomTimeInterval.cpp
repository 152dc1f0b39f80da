/*
 * Compares the time since mLastCheck with a randomly drawn period; a check that passes draws the
 * next period and moves the mark to now.
 */
#include "resource/ZKRandomTimeInterval.h"

#include "core/math/IZKUTimekeeper.h"

#include <algorithm>

ZKRandomTimeInterval::ZKRandomTimeInterval(IZKUTimekeeper const& timekeeper, float minimum, float maximum,
                                           bool startAtZero)
    : mTimekeeper(timekeeper), mMinimum(minimum), mMaximum(maximum),
      mLastCheck(startAtZero ? 0.0f : timekeeper.getTimeSinceStartup())
{
    calculateNewInterval();
}

bool ZKRandomTimeInterval::intervalHasPassedSinceLastCheck()
{
    float const current = now();
    // A time exactly equal to the period has not passed yet. However late the check comes, it
    // passes once, and the excess is dropped.
    if (current - mLastCheck <= mInterval)
    {
        return false;
    }
    calculateNewInterval();
    mLastCheck = current;
    return true;
}

void ZKRandomTimeInterval::reset()
{
    // The period already drawn stays in force.
    mLastCheck = 0.0f;
}

void ZKRandomTimeInterval::pause()
{
    mPausedAt = now();
}

void ZKRandomTimeInterval::resume()
{
    if (mPausedAt == 0.0f)
    {
        return;
    }
    float const current = now();
    // With a last check at 10, a pause at 20 and now 23, the mark moves to 16; a pause at 12 and
    // now 15 would also give 16, which is cut to 15.
    mLastCheck = std::min(mLastCheck + 2.0f * (current - mPausedAt), current);
}

float ZKRandomTimeInterval::getIntervalPercentage() const
{
    if (mInterval <= 0.0f)
    {
        return 1.0f;
    }
    return (now() - mLastCheck) / mInterval;
}

void ZKRandomTimeInterval::calculateNewInterval()
{
    mInterval = mRandom.getRandomFloat(mMinimum, mMaximum);
}

float ZKRandomTimeInterval::now() const
{
    return mTimekeeper.getTimeSinceStartup();
}
