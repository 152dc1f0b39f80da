#pragma once
#include "core/platform/IPALInputEventListener.h"

class IIALInputState;
class IZKUMessageHandler;
class ZKPointerInterpreter;

// Writes one player's platform input events into the player's input state, places the pointer
// through the player's pointer interpreter and announces focus changes on the bus.
class ZKAInputStateFiller : public IPALInputEventListener
{
public:
    ZKAInputStateFiller(IIALInputState& state, ZKPointerInterpreter& interpreter, IZKUMessageHandler& bus)
        : mState(state), mInterpreter(interpreter), mBus(bus)
    {
    }

    void handleButtonChange(IALButton button, float value, unsigned int scanCode) override;
    void handleButtonChange(IALButton button, bool down, unsigned int scanCode) override;
    void handleDoubleClickEvent(IALButton button) override;
    void handleAnalogStickChange(IALGamePadStick stick, float x, float y) override;
    void handleClearAccelEntry() override;
    void handleAccelEntryChange(float x, float y, float z) override;
    void handlePointerChange(int x, int y) override;
    void handlePointerDistanceChange(float distance) override;
    void handlePointerOrientationChange(float x, float y) override;
    void handleLostFocus(int player) override;
    void handleGainFocus(int player) override;
    void handleLostAppFocus(bool minimized) override;
    void handleGainAppFocus() override;
    void handleLostPointer() override;
    void handleGainPointer() override;
    void handleUnicodeCharacterUpdate(unsigned int character) override;
    void handleIMEEvent(IIALImeEvent const* event) override;
    void handleToggleFullscreen() override;

private:
    IIALInputState& mState;
    ZKPointerInterpreter& mInterpreter;
    IZKUMessageHandler& mBus;
    // The flag of the last LostAppFocus, repeated by the next GainedAppFocus.
    bool mLostAppFocusFlag = false;
};
