/*
 * Passes each check to an inner touch and notes the clock when it fires, so that other code can
 * ask how long ago that was.
 */
#include "input/ZKRememberedTouch.h"

#include "core/math/IZKUTimekeeper.h"

ZKRememberedTouch::ZKRememberedTouch(IZKTouch* inner, IZKUTimekeeper const& time) : mInner(inner), mTime(time) {}

void ZKRememberedTouch::reset()
{
    mLastTouchTime = 0.0f;
    mInner->reset();
}

bool ZKRememberedTouch::checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results)
{
    if (!mInner->checkTouchHappened(results))
    {
        return false;
    }
    // Reached only on a firing, so a failed check leaves the earlier time standing.
    mLastTouchTime = mTime.getTimeSinceStartup();
    return true;
}

float ZKRememberedTouch::getTimeSinceLastTouch() const
{
    return mTime.getTimeSinceStartup() - mLastTouchTime;
}
