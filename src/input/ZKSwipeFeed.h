#pragma once
#include "input/IZKSwipeDetector.h"
#include "input/ZKASwipe.h"

#include <memory>

// A swipe detector and the list of swipes it found this frame, for the touches built on swipes.
class ZKSwipeFeed
{
public:
    // Takes ownership of the detector.
    explicit ZKSwipeFeed(IZKSwipeDetector* detector);

    // The swipes that ended since the last read.
    IZKSwipeDetector::Swipes const& read();
    void reset() { mDetector->reset(); }

private:
    std::unique_ptr<IZKSwipeDetector> mDetector;
    IZKSwipeDetector::Swipes mSwipes;
};
