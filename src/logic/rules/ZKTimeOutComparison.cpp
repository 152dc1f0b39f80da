/*
 * Measures the game time elapsed since a stored start against a timeout.
 */
#include "logic/rules/ZKTimeOutComparison.h"

#include "core/math/ZKUTimekeeper.h"

ZKTimeOutComparison::ZKTimeOutComparison(ZKUTimekeeper const& timekeeper, unsigned int timeoutMs)
    : mTimekeeper(timekeeper), mStartTime(timekeeper.getGameTime()), mTimeout(timeoutMs)
{
}

bool ZKTimeOutComparison::compare()
{
    // Strictly greater: with a timeout of 500, 500 elapsed is still false and 501 is true.
    return mTimekeeper.getGameTime() - mStartTime > mTimeout;
}

void ZKTimeOutComparison::reset()
{
    mStartTime = mTimekeeper.getGameTime();
}
