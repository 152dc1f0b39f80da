#pragma once
#include "core/memory/ZKAllocator.h"

#include <deque>

class ZKUTimekeeper;

// Remembers when events happened, in game time, for as long as the window, and counts those of a
// recent interval.
class ZKTimeRecorder
{
public:
    ZKTimeRecorder(ZKUTimekeeper const& timekeeper, unsigned int window)
        : mTimekeeper(timekeeper), mWindow(window)
    {
    }

    void recordEvent();
    // Events at most interval milliseconds old.
    unsigned int findNumberOfEventsDuringInterval(unsigned int interval) const;

private:
    void clearOldEvents();

    ZKUTimekeeper const& mTimekeeper;
    unsigned int mWindow;
    // Newest first.
    std::deque<unsigned int, ZKAllocator<unsigned int, kAllocBucketGeneral>> mEventTimes;
};
