/*
 * Feeds the input state from two entry points: handlePointerChange takes new positions as they
 * come, and update() works out the frame's position and delta. Uncaptured, a change writes the
 * scaled position straight to the state; captured, it adds to mMotionX and mMotionY, which
 * update() applies and clears unless the pointer is frozen. Captures are counted, and just the
 * first start and the last end affect the window and the frozen state.
 */
#include "input/ZKPointerInterpreter.h"

#include "core/math/ZKURect.h"
#include "core/platform/IIALInputState.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "input/ZKAWindow.h"
#include "render/device/RALSetupInfo.h"

ZKPointerInterpreter::ZKPointerInterpreter(ZKAWindow& window, IIALInputState& state, RALSetupInfo const& setup,
                                           IIALScreenCoordsModifier const& modifier)
    : mWindow(window), mState(state), mSetup(setup), mModifier(modifier)
{
}

void ZKPointerInterpreter::handlePointerChange(int x, int y)
{
    if (mCaptureCount == 0)
    {
        ZKURect rect;
        mWindow.getRect(rect);
        long long const width = rect.right - rect.left;
        long long const height = rect.bottom - rect.top;
        // No window to scale from: the pointer stays where it was.
        if (width <= 0 || height <= 0)
        {
            return;
        }
        // Multiplied before dividing to keep precision, in long long so the product can't overflow
        // int: with a window 960 wide and a target 1920 wide, x = 480 gives 1920 * 480 / 960 =
        // 960.
        mState.setPointerPosition(static_cast<int>(static_cast<long long>(mSetup.width) * x / width),
                                  static_cast<int>(static_cast<long long>(mSetup.height) * y / height));
        return;
    }
    auto const [centreX, centreY] = mWindow.getCenterSoft();
    // The cursor need not be at the centre when the capture begins, so its first offset from there
    // doesn't count as motion.
    if (mSkipFirstMotion)
    {
        mSkipFirstMotion = false;
    }
    else
    {
        mMotionX += x - centreX;
        mMotionY += y - centreY;
    }
    mWindow.centerCursor();
}

void ZKPointerInterpreter::update()
{
    if (mFrozen)
    {
        mState.setPointerPosition(mLastX, mLastY);
        mState.setPointerValid(mLastValid);
        return;
    }
    int x = 0;
    int y = 0;
    mState.getPointerPosition(x, y);
    // With no earlier position to compare, the current one is used, which makes an uncaptured
    // frame's delta 0.
    if (!mLastValid)
    {
        mLastX = x;
        mLastY = y;
        mLastValid = true;
    }
    if (mCaptureCount == 0)
    {
        mState.setPointerDelta(x - mLastX, y - mLastY);
        mLastX = x;
        mLastY = y;
        mModifier.modifyScreenCoords(x, y);
        mState.setPointerPosition(x, y);
        return;
    }
    // handlePointerChange leaves the state's position alone during a capture, so the frame's
    // motion is added to it here: at x = 500, offsets of 5 and 7 give 512 and a delta of 12.
    mLastX = x + mMotionX;
    mLastY = y + mMotionY;
    mState.setPointerPosition(mLastX, mLastY);
    mState.setPointerDelta(mMotionX, mMotionY);
    mMotionX = 0;
    mMotionY = 0;
}

void ZKPointerInterpreter::captureMouse(bool capture, bool holdPosition, int x, int y)
{
    if (capture)
    {
        startCapture(holdPosition, x, y);
    }
    else if (mCaptureCount > 0)
    {
        endCapture(holdPosition, x, y);
    }
}

void ZKPointerInterpreter::startCapture(bool holdPosition, int x, int y)
{
    // A nested capture is just counted, so its holdPosition, x and y have no effect.
    if (++mCaptureCount != 1)
    {
        return;
    }
    mMotionX = 0;
    mMotionY = 0;
    mSkipFirstMotion = true;
    mWindow.captureMouse(true);
    if (holdPosition)
    {
        mLastX = x;
        mLastY = y;
        mLastValid = true;
        mFrozen = true;
    }
}

void ZKPointerInterpreter::endCapture(bool holdPosition, int x, int y)
{
    if (--mCaptureCount != 0)
    {
        return;
    }
    // Makes the next update() take a fresh starting position, so the change from captured to free
    // cursor doesn't show up as a delta.
    mLastValid = false;
    mState.getPointerPosition(mLastX, mLastY);
    mState.setPointerDelta(0, 0);
    mWindow.captureMouse(false);
    if (holdPosition)
    {
        mWindow.positionCursorWRTWindow(x, y);
        mState.setPointerPosition(x, y);
        mLastX = x;
        mLastY = y;
    }
    else if (mFrozen)
    {
        mWindow.positionCursorWRTWindow(mLastX, mLastY);
    }
    mFrozen = false;
}
