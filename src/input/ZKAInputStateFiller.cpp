/*
 * Turns platform callbacks into direct writes on one player's input state, with no buffering or
 * filtering here. Pointer positions are the exception: they go to the interpreter. Player focus
 * events first change what the state reports as valid and then go out on the bus, while the app
 * focus events and the fullscreen toggle touch only the bus.
 */
#include "input/ZKAInputStateFiller.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKPointerInterpreter.h"

void ZKAInputStateFiller::handleButtonChange(IALButton button, float value, unsigned int scanCode)
{
    mState.setAnalogButtonState(button, value, scanCode);
}

void ZKAInputStateFiller::handleButtonChange(IALButton button, bool down, unsigned int scanCode)
{
    mState.setButtonState(button, down, scanCode);
}

void ZKAInputStateFiller::handleDoubleClickEvent(IALButton button)
{
    mState.setButtonDoubleClick(button);
}

void ZKAInputStateFiller::handleAnalogStickChange(IALGamePadStick stick, float x, float y)
{
    mState.setAnalogStickPos(stick, x, y);
}

void ZKAInputStateFiller::handleClearAccelEntry()
{
    mState.clearAccelData();
}

void ZKAInputStateFiller::handleAccelEntryChange(float x, float y, float z)
{
    mState.addAccelEntry(x, y, z);
}

void ZKAInputStateFiller::handlePointerChange(int x, int y)
{
    mInterpreter.handlePointerChange(x, y);
}

void ZKAInputStateFiller::handlePointerDistanceChange(float distance)
{
    mState.setPointerDistance(distance);
}

void ZKAInputStateFiller::handlePointerOrientationChange(float x, float y)
{
    mState.setPointerOrientation(x, y);
}

void ZKAInputStateFiller::handleLostFocus(int player)
{
    // The state is cleared and marked invalid before the dispatch, so a handler that the message
    // runs finds it already invalid.
    mState.clearStates();
    mState.setPointerValid(false);
    mState.setInputStateValid(false);
    mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::InputLostFocus, player));
}

void ZKAInputStateFiller::handleGainFocus(int player)
{
    // Only the input state becomes valid again here. The pointer, also invalidated by the focus
    // loss, waits for handleGainPointer.
    mState.setInputStateValid(true);
    mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::InputGainedFocus, player));
}

void ZKAInputStateFiller::handleLostAppFocus(bool minimized)
{
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::LostAppFocus, minimized));
    mLostAppFocusFlag = minimized;
}

void ZKAInputStateFiller::handleGainAppFocus()
{
    mBus.dispatchMessage(ZKUBoolMessage(ZKUMsg::GainedAppFocus, mLostAppFocusFlag));
    // Reset after sending, so the flag is repeated once: a loss with true makes the next gain send
    // true, and a second gain without a loss between them sends false.
    mLostAppFocusFlag = false;
}

void ZKAInputStateFiller::handleLostPointer()
{
    mState.setPointerValid(false);
}

void ZKAInputStateFiller::handleGainPointer()
{
    mState.setPointerValid(true);
}

void ZKAInputStateFiller::handleUnicodeCharacterUpdate(unsigned int character)
{
    mState.setUnicodeCharacterValue(character);
}

void ZKAInputStateFiller::handleIMEEvent(IIALImeEvent const* event)
{
    mState.setIMEEvent(event);
}

void ZKAInputStateFiller::handleToggleFullscreen()
{
    mBus.dispatchMessage(ZKUMessage(ZKUMsg::ToggleFullscreen));
}
