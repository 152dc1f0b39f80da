/*
 * Throws on a short click, with the height of the pointer setting how far up it goes. update()
 * notes the time of the press, waits while the button is down and judges the length of the click
 * once it is up.
 */
#include "game/tools/QXThrowInterpreterPointDirection.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
constexpr auto kQXThrowInterpreterPointDirectionRightMouse = static_cast<IALButton>(258);
} // namespace

QXThrowInterpreterPointDirection::QXThrowInterpreterPointDirection(IZKPropertyMap const& data,
                                                                   IIALInputState const& state,
                                                                   IZKUTimekeeper const& time,
                                                                   IZKWindow const& window)
    : mUtility(window, state, data), mState(state), mTime(time),
      mImpulseScale(data.getFloat(kPointAndShootImpulseScaleToken, kDefaultImpulseScale))
{
    mCommands.addCommandTrigger(0, kQXThrowInterpreterPointDirectionRightMouse);
    mCommands.addCommandTrigger(0, IALButton::Wii_B);
}

bool QXThrowInterpreterPointDirection::update(ZKUVector3& impulse)
{
    float const now = mTime.getTimeSinceStartup();
    // Tested before the held state: a button just pressed may count as held as well, and the press
    // time would then not be noted.
    if (mCommands.inputStateContainsPressedTrigger(0, mState))
    {
        mPressTime = now;
        return false;
    }
    if (mCommands.inputStateContainsCommandTrigger(0, mState, 0.0f))
    {
        return false;
    }
    // A press at 12.0 s throws when update() first finds the button up at 12.3 s, but not at 12.5
    // s.
    bool const thrown = now - mPressTime <= kLongestClick;
    if (thrown)
    {
        // A height share of 0.5 at the default scale gives up = 5 and an impulse of (0, 5, -15): a
        // higher throw is also a harder one.
        float const up = mImpulseScale * mUtility.calculateYPercentage();
        impulse = ZKUVector3{0.0f, up, -(up + kForwardImpulse)};
    }
    // Forgets the press whether it threw or not, so one click cannot throw again in the next
    // frame.
    reset(false);
    return thrown;
}
