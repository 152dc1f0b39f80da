/*
 * Stores game-time stamps in a deque and prunes it when an event is recorded, not when events are
 * counted. An interval longer than the window can therefore miss events already dropped.
 */
#include "resource/ZKTimeRecorder.h"

#include "core/math/ZKUTimekeeper.h"

#include <algorithm>

void ZKTimeRecorder::recordEvent()
{
    clearOldEvents();
    mEventTimes.push_front(mTimekeeper.getGameTime());
}

unsigned int ZKTimeRecorder::findNumberOfEventsDuringInterval(unsigned int interval) const
{
    unsigned int const now = mTimekeeper.getGameTime();
    // The unsigned difference stays right if the clock wraps between the stamp and now.
    return static_cast<unsigned int>(std::count_if(
        mEventTimes.begin(), mEventTimes.end(), [&](unsigned int stamp) { return now - stamp <= interval; }));
}

void ZKTimeRecorder::clearOldEvents()
{
    unsigned int const now = mTimekeeper.getGameTime();
    // Stamps run from newest to oldest, so everything after the first expired one has expired too.
    auto const old = std::find_if(mEventTimes.begin(), mEventTimes.end(),
                                  [&](unsigned int stamp) { return now - stamp >= mWindow; });
    mEventTimes.erase(old, mEventTimes.end());
}
