/*
 * Turns the pointer's height on the screen into a share for the upward part of a throw. The limit
 * is read once from the throw data; window and pointer are read at each call.
 */
#include "game/tools/QXThrowUtility.h"

#include "core/math/ZKURect.h"
#include "core/platform/IIALInputState.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/IZKWindow.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

namespace
{
constexpr float kDefaultMaxVerticalComponent = 0.5f;
} // namespace

QXThrowUtility::QXThrowUtility(IZKWindow const& window, IIALInputState const& state, IZKPropertyMap const& data)
    : mWindow(window), mState(state),
      mMaxVerticalComponent(data.getFloat(kMaxVerticalComponentToken, kDefaultMaxVerticalComponent))
{
}

float QXThrowUtility::calculateYPercentage() const
{
    ZKURect rect;
    mWindow.getRect(rect);
    int const height = rect.bottom - rect.top;
    // An empty window would otherwise mean a division by zero.
    if (height <= 0)
    {
        return 0.0f;
    }
    int x = 0;
    int y = 0;
    mState.getPointerPosition(x, y);
    // 1 at the top, 0 in the middle and below. At a height of 480, y = 180 gives 0.25, and y = 60
    // gives 0.75, cut to the default limit of 0.5.
    float const share = 1.0f - 2.0f * static_cast<float>(y) / static_cast<float>(height);
    // std::clamp needs an upper bound no lower than the lower one, so a negative limit counts as
    // 0.
    return std::clamp(share, 0.0f, std::max(mMaxVerticalComponent, 0.0f));
}
