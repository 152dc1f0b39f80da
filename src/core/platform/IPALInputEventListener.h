/*
 * Declares the callback interface through which device code pushes one player's buttons, sticks,
 * accelerometer, pointer, focus and text events to whoever handles them. Every handler is pure
 * virtual, so a listener has to answer all of them, if only with an empty body.
 */
#pragma once
#include "core/platform/IALButton.h"
#include "core/platform/IALGamePadStick.h"

// Only a pointer is passed here; an implementer that deletes the event needs the full definition.
class IIALImeEvent;

// Receives the input events of one player's devices.
class IPALInputEventListener
{
public:
    virtual ~IPALInputEventListener() = default;
    // The two overloads differ only in float against bool, so an int argument is ambiguous and
    // will not compile.
    virtual void handleButtonChange(IALButton button, float value, unsigned int scanCode) = 0;
    virtual void handleButtonChange(IALButton button, bool down, unsigned int scanCode) = 0;
    virtual void handleDoubleClickEvent(IALButton button) = 0;
    virtual void handleAnalogStickChange(IALGamePadStick stick, float x, float y) = 0;
    virtual void handleClearAccelEntry() = 0;
    virtual void handleAccelEntryChange(float x, float y, float z) = 0;
    virtual void handlePointerChange(int x, int y) = 0;
    virtual void handlePointerDistanceChange(float distance) = 0;
    virtual void handlePointerOrientationChange(float x, float y) = 0;
    virtual void handleLostFocus(int channel) = 0;
    virtual void handleGainFocus(int channel) = 0;
    virtual void handleLostAppFocus(bool minimized) = 0;
    virtual void handleGainAppFocus() = 0;
    virtual void handleLostPointer() = 0;
    virtual void handleGainPointer() = 0;
    virtual void handleUnicodeCharacterUpdate(unsigned int character) = 0;
    // Takes ownership of the event.
    virtual void handleIMEEvent(IIALImeEvent const* event) = 0;
    virtual void handleToggleFullscreen() = 0;
};
