#pragma once
#include "input/IZKTouch.h"
#include "input/ZKSwipeFeed.h"

// Fires on any swipe whose peak magnitude exceeds a minimum, writing "SwipeVector": the swipe's
// direction scaled by its peak, with y and z negated. The spikes of a fired swipe are forgotten, so
// its second spike never starts another.
class ZKBatInDirectionTouch : public IZKTouch
{
public:
    // Takes ownership of the detector.
    ZKBatInDirectionTouch(float minPeakMagnitude, IZKSwipeDetector* detector);

    void reset() override;
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override;

private:
    float mMinPeakMagnitude;
    ZKSwipeFeed mFeed;
};
