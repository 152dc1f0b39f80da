/*
 * Stores the time on activation and hides the cursor once the elapsed time exceeds kHideDelay;
 * mHidden stops later updates from repeating the call.
 */
#include "input/ZKAScreenCursorHideHandler.h"

#include "core/math/IZKUTimekeeper.h"
#include "input/ZKA2DScreenCursorHandler.h"

void ZKAScreenCursorHideHandler::activate()
{
    mActivated = mTime.getTimeSinceStartup();
    mHidden = false;
}

void ZKAScreenCursorHideHandler::deactivate()
{
    mCursor.showCursor(true);
}

void ZKAScreenCursorHideHandler::update()
{
    if (!mHidden && mTime.getTimeSinceStartup() - mActivated > kHideDelay)
    {
        mCursor.showCursor(false);
        mHidden = true;
    }
}
