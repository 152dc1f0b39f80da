/*
 * Keeps one message map per instance and reuses it for both cursor pushes and pops and for opacity
 * changes, so the player id is written once, at construction. Activation pushes the cursor and
 * then dims it; deactivation undoes this in reverse order. The two calls must be paired, since
 * nothing here remembers whether a push was sent.
 */
#include "game/tools/QXInputModeCursorSwitcher.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include "console/OS.h"

#include <utility>

namespace
{
constexpr eAllocBucket kQXInputModeCursorSwitcherBucket = static_cast<eAllocBucket>(13);
} // namespace

QXInputModeCursorSwitcher::QXInputModeCursorSwitcher(ZKURefCountedPtr<IZKPropertyMap> data, IZKUMessageHandler& bus,
                                                     int player, int opacity)
    : mData(std::move(data)),
      mMessage(ZKPropertyMapFactory().createPropertyMap(kQXInputModeCursorSwitcherBucket)),
      mpIdleCursor(mData ? mData->getCheckedPointer<ZKStringToken>(kIdleCursorToken) : nullptr), mBus(bus),
      mOpacity(opacity)
{
    if (mMessage)
    {
        mMessage->setProperty(kPlayerIDToken, player, kQXInputModeCursorSwitcherBucket);
    }
    if (mpIdleCursor == nullptr)
    {
        OSReport("An input mode's data has no IdleCursor; player %d's mode cursor is not pushed.\n", player);
    }
}

void QXInputModeCursorSwitcher::activate()
{
    if (mpIdleCursor != nullptr && mMessage)
    {
        mMessage->setProperty(kCursorNameToken, *mpIdleCursor, kQXInputModeCursorSwitcherBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, mMessage));
    }
    // An opacity of 60 sends 60 here and 100 on deactivation; an opacity of 100 sends nothing
    // either time.
    if (mOpacity != kOpaque)
    {
        sendOpacity(mOpacity);
    }
}

void QXInputModeCursorSwitcher::deactivate()
{
    if (mOpacity != kOpaque)
    {
        sendOpacity(kOpaque);
    }
    if (mpIdleCursor != nullptr && mMessage)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PopCursor, mMessage));
    }
}

void QXInputModeCursorSwitcher::sendOpacity(int opacity)
{
    if (mMessage)
    {
        mMessage->setProperty(kIntValueToken, opacity, kQXInputModeCursorSwitcherBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetCursorOpacity, mMessage));
    }
}
