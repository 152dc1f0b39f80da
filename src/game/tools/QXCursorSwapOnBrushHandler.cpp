/*
 * Compares the brush's state with the mPushed flag at each update and dispatches a push or a pop
 * message only when the two differ. The flag pairs each push with one pop, however many frames the
 * brush stays down.
 */
#include "game/tools/QXCursorSwapOnBrushHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/tools/QXBrushState.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kQXCursorSwapOnBrushHandlerBucket = static_cast<eAllocBucket>(13);
} // namespace

void QXCursorSwapOnBrushHandler::update()
{
    if (mBrush.touching && mBrush.actionHeld)
    {
        if (!mPushed)
        {
            addCursor();
        }
    }
    else if (mPushed)
    {
        removeCursor();
    }
}

void QXCursorSwapOnBrushHandler::handleBrushRemovedFromWorld()
{
    // Without this check, a brush leaving the world with no cursor pushed would pop one that this
    // handler never put there.
    if (mPushed)
    {
        removeCursor();
    }
}

// Does not look at mPushed itself, so a caller must check it first, as update() does; a second
// call would push twice.
void QXCursorSwapOnBrushHandler::addCursor()
{
    mPushed = true;
    ZKURefCountedPtr<IZKPropertyMap> const message(
        ZKPropertyMapFactory().createPropertyMap(kQXCursorSwapOnBrushHandlerBucket));
    if (message)
    {
        message->setProperty(kCursorNameToken, mCursorName, kQXCursorSwapOnBrushHandlerBucket);
        message->setProperty(kPlayerIDToken, mPlayer, kQXCursorSwapOnBrushHandlerBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, message));
    }
}

void QXCursorSwapOnBrushHandler::removeCursor()
{
    mPushed = false;
    ZKURefCountedPtr<IZKPropertyMap> const message(
        ZKPropertyMapFactory().createPropertyMap(kQXCursorSwapOnBrushHandlerBucket));
    if (message)
    {
        // The pop names the player but no cursor, so it relies on pushes and pops staying
        // balanced.
        message->setProperty(kPlayerIDToken, mPlayer, kQXCursorSwapOnBrushHandlerBucket);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PopCursor, message));
    }
}
