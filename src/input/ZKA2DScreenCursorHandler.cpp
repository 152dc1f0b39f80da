/*
 * Switches a player's cursor on and off by adding this handler to the input manager or removing
 * it. The request arrives as a bus message or as a direct showCursor() call, and both take the
 * same path. While registered, each update moves the in-world cursor along and caches the
 * pointer's position.
 */
#include "input/ZKA2DScreenCursorHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKInWorldCursor.h"
#include "ui/message/ZKUIMessageVals.h"

// The in-world cursor is handed *this before mPlayer and mShown are initialised, so its
// constructor must not read them through that reference.
ZKA2DScreenCursorHandler::ZKA2DScreenCursorHandler(ZKAInputMgr& inputs, IZKUMessageHandler& bus,
                                                   IZKSettingManager const& settings,
                                                   IZKUResourceManager& resources,
                                                   IIALInputState const& state,
                                                   ZKUVector3 const& toolPlanePoint, int player)
    : ZKUListener(bus), mInputs(inputs), mState(state),
      mInWorldCursor(new (static_cast<eAllocBucket>(64))
                         ZKInWorldCursor(*this, settings, resources, bus, toolPlanePoint, player)),
      mPlayer(player)
{
    bus.subscribeToMessage(ZKUIMessageVals::Show2DCursor, this);
}

ZKA2DScreenCursorHandler::~ZKA2DScreenCursorHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::Show2DCursor, this);
    if (mShown)
    {
        // The manager must not be left holding a destroyed handler; a hidden cursor was already
        // removed.
        mInputs.removeInputHandler(this);
    }
}

void ZKA2DScreenCursorHandler::showCursor(bool show)
{
    // Repeated requests stop here, so two shows in a row register the handler just once.
    if (show == mShown)
    {
        return;
    }
    if (show)
    {
        mInputs.addInputHandler(this);
    }
    else
    {
        mInputs.removeInputHandler(this);
    }
    mVisible = show && mState.getPointerValid();
    mShown = show;
}

bool ZKA2DScreenCursorHandler::isVisible() const
{
    return mShown && mState.getPointerValid();
}

void ZKA2DScreenCursorHandler::update()
{
    mInWorldCursor->update();
    mVisible = mShown && mState.getPointerValid();
    // Updates stop while hidden, so getPosition() then keeps returning the last position read.
    mState.getPointerPosition(mX, mY);
}

void ZKA2DScreenCursorHandler::processMessage(ZKUMessage const& message)
{
    if (auto const* const show = dynamic_cast<ZKUBoolMessage const*>(&message);
        show != nullptr && message.getTypeId() == ZKUIMessageVals::Show2DCursor)
    {
        showCursor(show->getValue());
    }
}
