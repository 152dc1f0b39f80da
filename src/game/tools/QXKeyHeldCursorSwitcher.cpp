/*
 * Turns the held state of command 0 into one push message and one pop message on the bus. Each
 * update compares the key with mPushed, so a message goes out only when the two differ. Both
 * messages name the player, and only the push names a cursor. The getCommandInterpreter() caller
 * has to bind command 0 before update() can see a key.
 */
#include "game/tools/QXKeyHeldCursorSwitcher.h"

#include "core/message/IZKUMessageHandler.h"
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
constexpr eAllocBucket kQXKeyHeldCursorSwitcherBucket = static_cast<eAllocBucket>(12);
} // namespace

QXKeyHeldCursorSwitcher::QXKeyHeldCursorSwitcher(IIALInputState const& state, ZKURefCountedPtr<IZKPropertyMap> data,
                                                 IZKUMessageHandler& bus, int player)
    : mData(std::move(data)),
      mpActiveCursor(mData ? mData->getCheckedPointer<ZKStringToken>(kActiveCursorToken) : nullptr), mBus(bus),
      mPlayer(player), mState(state)
{
    // The null pointer is kept as the sign for pushCursor() and popCursor() to send nothing, so
    // this report appears once and not at each key press.
    if (mpActiveCursor == nullptr)
    {
        OSReport("A tool's data has no ActiveCursor; player %d's held cursor is not pushed.\n", player);
    }
}

void QXKeyHeldCursorSwitcher::update()
{
    bool const held = mCommands.inputStateContainsCommandTrigger(0, mState, 0.0f);
    if (held && !mPushed)
    {
        pushCursor();
    }
    else if (!held && mPushed)
    {
        popCursor();
    }
}

// A key still held when the mode ends would get no further update() to notice its release, so the
// cursor is taken off here.
void QXKeyHeldCursorSwitcher::deactivate()
{
    if (mPushed)
    {
        popCursor();
    }
}

void QXKeyHeldCursorSwitcher::pushCursor()
{
    // Set ahead of the early returns, so a push that sends nothing is not tried again on each
    // update while the key stays down.
    mPushed = true;
    if (mpActiveCursor == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const message(ZKPropertyMapFactory().createPropertyMap(kQXKeyHeldCursorSwitcherBucket));
    if (!message)
    {
        return;
    }
    message->setProperty(kCursorNameToken, *mpActiveCursor, kQXKeyHeldCursorSwitcherBucket);
    message->setProperty(kPlayerIDToken, mPlayer, kQXKeyHeldCursorSwitcherBucket);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, message));
}

void QXKeyHeldCursorSwitcher::popCursor()
{
    mPushed = false;
    // Nothing was pushed in this case, so a pop message would have no push to match it.
    if (mpActiveCursor == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const message(ZKPropertyMapFactory().createPropertyMap(kQXKeyHeldCursorSwitcherBucket));
    if (!message)
    {
        return;
    }
    message->setProperty(kPlayerIDToken, mPlayer, kQXKeyHeldCursorSwitcherBucket);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PopCursor, message));
}
