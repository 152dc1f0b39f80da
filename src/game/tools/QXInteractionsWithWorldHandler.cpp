/*
 * Works as a two-state machine driven by update: it waits for a press, then times the hold until
 * release. The update that records a press returns at once, so a request can go out on the next
 * update at the earliest. The same request map, filled at construction, is sent every time.
 */
#include "game/tools/QXInteractionsWithWorldHandler.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/ZKInteractionTrigger.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kWorldBucket = static_cast<eAllocBucket>(13);
} // namespace

QXInteractionsWithWorldHandler::QXInteractionsWithWorldHandler(IZKUMessageHandler& bus, IZKUTimekeeper const& time,
                                                               ZKInteractionTrigger const& trigger,
                                                               IIALInputState const& state, int player,
                                                               ZKURefCountedPtr<IZKPropertyMap> const& parameters)
    : mTrigger(trigger), mState(state), mBus(bus), mTime(time),
      mRequest(ZKPropertyMapFactory().createPropertyMap(kWorldBucket)), mParameters(parameters)
{
    // Both buttons are registered under command 0, so either one starts or holds the press.
    mCommands.addCommandTrigger(0, IALButton::Wii_A);
    mCommands.addCommandTrigger(0, static_cast<IALButton>(256));
    if (mRequest)
    {
        mRequest->setProperty(kPlayerIDToken, player, kWorldBucket);
        mRequest->setProperty(kInputModeToken, static_cast<int>(ZKIM_ROLLOVER), kWorldBucket);
    }
    // The default goes into the map shared with the caller, and only when no timeout is there, so
    // a configured value is kept.
    if (mParameters && mParameters->getPropertyPointerConst<float>(kClickTimeoutToRolloverToken) == nullptr)
    {
        mParameters->setProperty(kClickTimeoutToRolloverToken, 0.0f, kWorldBucket);
    }
}

void QXInteractionsWithWorldHandler::activate()
{
    // A press timed before the mode was left must not count towards the timeout when it returns.
    mPressed = false;
    mPressTime = kNotPressed;
}

void QXInteractionsWithWorldHandler::update()
{
    float const now = mTime.getTimeSinceStartup();
    if (!mPressed)
    {
        IZKEntity const* const target = mTrigger.getInteractionEnt();
        // A press over no entity counts. On an entity, it is the presence of the override property
        // that blocks the press, not its value.
        if (mCommands.inputStateContainsPressedTrigger(0, mState) &&
            (target == nullptr || (*target)[kOverridesActionButtonClickToken].getBaseValue() == nullptr))
        {
            mPressed = true;
            mPressTime = now;
        }
        return;
    }
    float const timeout = mParameters ? mParameters->getFloat(kClickTimeoutToRolloverToken, 0.0f) : 0.0f;
    // The comparison is strict: with a timeout of 0.5 and a press at 10.0, an update at 10.5 sends
    // nothing and one at 10.75 does.
    if (now - mPressTime > timeout && mRequest)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mRequest));
    }
    // Release is checked after the timeout, so the update that first sees the button up can still
    // send a request.
    if (!mCommands.inputStateContainsCommandTrigger(0, mState, 0.0f))
    {
        mPressed = false;
        mPressTime = kNotPressed;
    }
}
