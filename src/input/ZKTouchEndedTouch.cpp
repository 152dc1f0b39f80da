/*
 * Arms itself while the remembered touch's last firing is recent, and fires on the first check
 * that finds it at least the quiet time old.
 */
#include "input/ZKTouchEndedTouch.h"

#include "input/ZKRememberedTouch.h"

ZKTouchEndedTouch::ZKTouchEndedTouch(ZKRememberedTouch const& remembered, float quietTime)
    : mRemembered(remembered), mQuietTime(quietTime)
{
    reset();
}

bool ZKTouchEndedTouch::checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const&)
{
    // With a quiet time of 0.5, an age of 0.4 arms and an age of 0.5 fires.
    if (mRemembered.getTimeSinceLastTouch() < mQuietTime)
    {
        mArmed = true;
        return false;
    }
    if (!mArmed)
    {
        return false;
    }
    reset();
    return true;
}
