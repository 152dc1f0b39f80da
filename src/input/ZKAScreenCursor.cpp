/*
 * Adds the pointer's motion to a float position on each update, then compares the result with the
 * window to take or release the capture. The position is relative to the window's top left corner
 * and is not clamped, so it can lie outside.
 */
#include "input/ZKAScreenCursor.h"

#include "core/math/ZKURect.h"
#include "core/platform/IIALInputState.h"
#include "input/IZKWindow.h"
#include "input/ZKPointerInterpreter.h"

void ZKAScreenCursor::update()
{
    int dx = 0;
    int dy = 0;
    mState.getPointerDelta(dx, dy);
    mX += static_cast<float>(dx);
    mY += static_cast<float>(dy);
    handleMouseCapture();
}

void ZKAScreenCursor::getScreenPosition(float& x, float& y) const
{
    x = mX;
    y = mY;
}

void ZKAScreenCursor::resetScreenPosition(float x, float y)
{
    mX = x;
    mY = y;
}

void ZKAScreenCursor::activate()
{
    // Captures without testing the position; if the cursor is outside, the next update lets go
    // again.
    if (canCapture())
    {
        setCapture();
    }
}

void ZKAScreenCursor::deactivate()
{
    if (canCapture())
    {
        releaseCapture(false, 0, 0);
    }
}

void ZKAScreenCursor::setCapture()
{
    mCaptured = true;
    if (mpInterpreter != nullptr)
    {
        mpInterpreter->captureMouse(true, false, 0, 0);
    }
}

void ZKAScreenCursor::releaseCapture(bool restore, int x, int y)
{
    mCaptured = false;
    if (mpInterpreter != nullptr)
    {
        mpInterpreter->captureMouse(false, restore, x, y);
    }
}

// The window's edges themselves are outside.
void ZKAScreenCursor::handleMouseCapture()
{
    if (!canCapture())
    {
        return;
    }
    ZKURect window;
    mpWindow->getRect(window);
    auto const x = static_cast<int>(mX + 0.5f);
    auto const y = static_cast<int>(mY + 0.5f);
    // In a window 800 wide, x from 1 to 799 is inside, while 0 and 800 are out.
    bool const inside = x > 0 && x < window.right - window.left && y > 0 && y < window.bottom - window.top;
    if (inside && !mCaptured)
    {
        setCapture();
    }
    else if (!inside && mCaptured)
    {
        // The window's origin turns the position into screen coordinates: x 0 with left 100 is
        // passed on as 100.
        releaseCapture(true, x + window.left, y + window.top);
    }
}
