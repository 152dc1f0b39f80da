/*
 * Detects the pointer moving away from the screen by more than a set distance, measured from the
 * nearest point reached since tracking began.
 */
#include "input/ZKPullAwayFromScreenTouch.h"

#include "core/platform/IIALInputState.h"

#include <algorithm>

ZKPullAwayFromScreenTouch::ZKPullAwayFromScreenTouch(IIALInputState const& input, float minDistanceIncrease)
    : mInput(input), mMinDistanceIncrease(minDistanceIncrease)
{
    reset();
}

bool ZKPullAwayFromScreenTouch::checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const&)
{
    if (!mInput.getPointerValid())
    {
        mStarted = false;
        return false;
    }
    if (!mStarted)
    {
        mInput.getPointerDistance(mStartDistance);
        mStarted = true;
    }
    float distance = 0.0f;
    mInput.getPointerDistance(distance);
    if (distance - mStartDistance > mMinDistanceIncrease)
    {
        reset();
        return true;
    }
    // Following the minimum lets an approach come first: with a required increase of 0.2,
    // distances 0.5, 0.4 and 0.65 lower the start to 0.4 and then fire, as 0.25 exceeds 0.2.
    mStartDistance = std::min(mStartDistance, distance);
    return false;
}
