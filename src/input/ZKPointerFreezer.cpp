/*
 * Counts freeze requests and captures the mouse on the first, releasing it on the last: after two
 * freezes and one unfreeze the pointer is still held.
 */
#include "input/ZKPointerFreezer.h"

#include "core/platform/IIALInputState.h"
#include "input/ZKPointerInterpreter.h"

void ZKPointerFreezer::freezePointer()
{
    if (mFreezeCount++ == 0)
    {
        int x = 0;
        int y = 0;
        mState.getPointerPosition(x, y);
        mInterpreter.captureMouse(true, true, x, y);
    }
}

void ZKPointerFreezer::unfreezePointer()
{
    if (mFreezeCount == 0)
    {
        return;
    }
    if (--mFreezeCount == 0)
    {
        mInterpreter.captureMouse(false, false, 0, 0);
    }
}
