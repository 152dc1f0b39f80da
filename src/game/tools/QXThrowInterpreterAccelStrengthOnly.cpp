/*
 * Turns a downward swipe of the remote into a throw while a button is held. update() waits for the
 * press, then looks for a swipe in each frame until the release. Press and release both go through
 * handleButtonStateChange(), which keeps the pointer freeze, the held flag, the cursor and the
 * input mode in step.
 */
#include "game/tools/QXThrowInterpreterAccelStrengthOnly.h"

#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/ZKASwipeDetector.h"
#include "input/ZKPointerFreezer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <limits>

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
constexpr auto kRightMouse = static_cast<IALButton>(258);
} // namespace

// data is dereferenced here, so it must not be null; QXThrowInterpreterFactory replaces a null map
// before it gets here.
QXThrowInterpreterAccelStrengthOnly::QXThrowInterpreterAccelStrengthOnly(
    IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> const& data, IIALInputState const& state,
    IZKUTimekeeper const& time, IZKWindow const& window, ZKPointerFreezer& freezer, int player)
    : mBus(bus), mUtility(window, state, *data), mState(state), mFreezer(freezer),
      mSwipe(time, data, mDownward, mValidator, new (kAllocBucket) ZKASwipeDetector(state, time, data)),
      mImpulseScale(data->getFloat(kAccelerometerImpulseScaleToken, kDefaultImpulseScale)),
      mSwipeOutput(ZKPropertyMapFactory().createPropertyMap(kAllocBucket)),
      mCursorMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucket))
{
    // Both buttons trigger the same command 0, so either one starts the aiming.
    mCommands.addCommandTrigger(0, IALButton::Wii_B);
    mCommands.addCommandTrigger(0, kRightMouse);
    if (mCursorMap)
    {
        mCursorMap->setProperty(kCursorNameToken, ZKStringToken("AccelThrow"), kAllocBucket);
        mCursorMap->setProperty(kPlayerIDToken, player, kAllocBucket);
    }
}

void QXThrowInterpreterAccelStrengthOnly::reset(bool quiet)
{
    // Acts only while held, so that the unfreezing and the PopCursor answer an earlier freeze and
    // PushCursor.
    if (mHeld)
    {
        handleButtonStateChange(false, !quiet);
    }
}

bool QXThrowInterpreterAccelStrengthOnly::update(ZKUVector3& impulse)
{
    if (!mHeld)
    {
        if (mCommands.inputStateContainsPressedTrigger(0, mState))
        {
            handleButtonStateChange(true, true);
        }
        // The frame of the press never throws; swipes are looked for from the next update on.
        return false;
    }
    // The swipe is checked before the release, so one completed in the very frame the button goes
    // up still throws.
    bool const thrown = checkThrow(impulse);
    if (mCommands.inputStateContainsReleasedTrigger(0, mState, std::numeric_limits<float>::max()))
    {
        handleButtonStateChange(false, true);
    }
    return thrown;
}

// The pointer's height sets only the angle, because the direction is normalized before it is
// scaled. With a height share of 0.5, (0, 0.5, -1) becomes about (0, 0.447, -0.894); a swipe
// magnitude of 2 at scale 1 then gives (0, 0.894, -1.789).
bool QXThrowInterpreterAccelStrengthOnly::checkThrow(ZKUVector3& impulse)
{
    if (!mSwipeOutput || !mSwipe.checkTouchHappened(mSwipeOutput))
    {
        return false;
    }
    ZKUVector3 direction(0.0f, mUtility.calculateYPercentage(), -1.0f);
    direction.normalize();
    impulse = direction * (mImpulseScale * mSwipeOutput->getFloat(kSwipeMagnitudeToken, 0.0f));
    return true;
}

void QXThrowInterpreterAccelStrengthOnly::handleButtonStateChange(bool pressed, bool notify)
{
    if (pressed)
    {
        mFreezer.freezePointer();
    }
    else
    {
        mFreezer.unfreezePointer();
    }
    // Set before the messages go out, so a reset() called while a release is being announced finds
    // nothing held and does not announce it twice.
    mHeld = pressed;
    // A quiet change still moves the pointer freeze and the flag; only the messages are left out.
    if (!notify || !mCursorMap)
    {
        return;
    }
    mBus.dispatchMessage(
        ZKPropertyMapMessage(pressed ? ZKUIMessageVals::PushCursor : ZKUIMessageVals::PopCursor, mCursorMap));
    // One map serves both messages, so the mode must be written before SetInputMode is sent. The
    // cursor message has already gone out with the mode of the previous change, or with none the
    // first time.
    mCursorMap->setProperty(kInputModeToken, static_cast<int>(pressed ? ZKIM_USINGOBJECT : ZKIM_THROW), kAllocBucket);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mCursorMap));
}
