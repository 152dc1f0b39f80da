#include "input/ZKA2DScreenCursorHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKAInputMgr.h"
#include "ui/message/ZKUIMessageVals.h"

ZKA2DScreenCursorHandler::ZKA2DScreenCursorHandler(ZKAInputMgr& inputs, IZKUMessageHandler& bus,
                                                   IIALInputState const& state, int player)
    : ZKUListener(bus), mInputs(inputs), mState(state), mPlayer(player)
{
    bus.subscribeToMessage(ZKUIMessageVals::Show2DCursor, this);
}

ZKA2DScreenCursorHandler::~ZKA2DScreenCursorHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::Show2DCursor, this);
    if (mShown)
    {
        mInputs.removeInputHandler(this);
    }
}

void ZKA2DScreenCursorHandler::showCursor(bool show)
{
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
    mVisible = mShown && mState.getPointerValid();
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
