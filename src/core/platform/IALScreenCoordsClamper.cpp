#include "core/platform/IALScreenCoordsClamper.h"

#include "core/platform/WALWindow.h"

namespace
{
// Not std::clamp: a window narrower than its insets gives low > high, and then low wins.
int clampTo(int value, int low, int high)
{
    if (value < low)
    {
        return low;
    }
    if (value > high)
    {
        return high;
    }
    return value;
}
} // namespace

void IALScreenCoordsClamper::modifyScreenCoords(int& x, int& y) const
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    mWindow.getRect(&left, &top, &width, &height);
    x = clampTo(x, left + mLeftInset, left + width - mRightInset);
    y = clampTo(y, top + mTopInset, top + height - mBottomInset);
}
