/*
 * Goes through the feed's swipes and fires on the first one above the minimum peak, writing its
 * vector to the results and then clearing the feed.
 */
#include "input/ZKBatInDirectionTouch.h"

#include "input/ZKASwipe.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKBatInDirectionTouch::ZKBatInDirectionTouch(float minPeakMagnitude, IZKSwipeDetector* detector)
    : mMinPeakMagnitude(minPeakMagnitude), mFeed(detector)
{
}

void ZKBatInDirectionTouch::reset()
{
    mFeed.reset();
}

bool ZKBatInDirectionTouch::checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results)
{
    for (ZKASwipe const& swipe : mFeed.read())
    {
        if (swipe.peakMagnitude > mMinPeakMagnitude)
        {
            float const peak = swipe.peakMagnitude;
            // A direction y of -0.5 with a peak of 2 becomes 1 here.
            ZKUVector3 const vector(swipe.direction.x * peak, -(swipe.direction.y * peak),
                                    -(swipe.direction.z * peak));
            results->setProperty(kSwipeVectorToken, vector, kAllocBucketGeneral);
            // Swipes after this one are not looked at, as the loop ends with the reset.
            reset();
            return true;
        }
    }
    return false;
}
