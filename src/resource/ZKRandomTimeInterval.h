#pragma once
#include "core/math/ZKURandom.h"

class IZKUTimekeeper;

// A repeating timer whose period is drawn anew between two bounds each time it elapses. Times are
// the keeper's seconds since start-up. It runs from construction; pausing only marks the time,
// which resume then makes up for.
class ZKRandomTimeInterval
{
public:
    // startAtZero: the first period runs from time 0 instead of from now.
    ZKRandomTimeInterval(IZKUTimekeeper const& timekeeper, float minimum, float maximum, bool startAtZero);

    // True once more than the period has passed since the last check that passed; the next period
    // is then drawn and runs from now.
    bool intervalHasPassedSinceLastCheck();
    // The next check measures from time 0.
    void reset();
    void pause();
    // Pushes the running period back by twice the time since the last pause, never past now. The
    // pause mark stays, so a second resume shifts again from it; without a pause nothing happens.
    void resume();
    // The part of the period run so far; above 1 once it is over and not yet checked. A period of
    // 0 (or less) is over at once: 1.
    float getIntervalPercentage() const;
    void calculateNewInterval();

private:
    float now() const;

    IZKUTimekeeper const& mTimekeeper;
    ZKURandom mRandom;
    float mMinimum;
    float mMaximum;
    float mInterval = 0.0f;
    float mLastCheck;
    // 0 when never paused.
    float mPausedAt = 0.0f;
};
