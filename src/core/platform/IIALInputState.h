#pragma once
#include "core/platform/IALButton.h"
#include "core/platform/IALGamePadStick.h"

#include <cstddef>
#include <span>

class IIALImeEvent;

// A player's input snapshot: buttons with their press times, the presses and releases since the
// frame began, the pointer, the sticks and the accelerometer samples. The platform input layer
// reads it to report only changes; every input handler reads it.
class IIALInputState
{
public:
    // Button slots: keyboard codes, mouse, pads and the remote's buttons.
    static constexpr unsigned int kNumButtons = 291;
    static constexpr int kNumSticks = 2;

    virtual ~IIALInputState() = default;
    // Ends the frame: the recent lists are emptied and press durations count from time (seconds).
    virtual void update(float time) = 0;
    virtual void setPointerPosition(int x, int y) = 0;
    virtual void getPointerPosition(int& x, int& y) const = 0;
    virtual void setPointerDistance(float distance) = 0;
    virtual void getPointerDistance(float& distance) const = 0;
    virtual void setPointerOrientation(float x, float y) = 0;
    virtual void getPointerOrientation(float& x, float& y) const = 0;
    virtual void setPointerDelta(int x, int y) = 0;
    virtual void getPointerDelta(int& x, int& y) const = 0;
    virtual bool getPointerValid() const = 0;
    virtual void setPointerValid(bool valid) = 0;
    virtual bool getInputStateValid() const = 0;
    virtual void setInputStateValid(bool valid) = 0;
    virtual void setButtonDoubleClick(IALButton button) = 0;
    virtual float getAnalogButtonState(IALButton button) const = 0;
    virtual void setAnalogButtonState(IALButton button, float value, unsigned int scanCode) = 0;
    virtual bool getButtonState(IALButton button) const = 0;
    virtual void setButtonState(IALButton button, bool down, unsigned int scanCode) = 0;
    // Seconds since the frame in which the button last went down.
    virtual float getButtonPressedTime(IALButton button) const = 0;
    virtual float getAnalogStickX(IALGamePadStick stick) const = 0;
    virtual float getAnalogStickY(IALGamePadStick stick) const = 0;
    virtual void setAnalogStickPos(IALGamePadStick stick, float x, float y) = 0;
    virtual void addAccelEntry(float x, float y, float z) = 0;
    virtual void getOrientation(float& x, float& y, float& z) const = 0;
    virtual std::size_t getNumAccelEntries() const = 0;
    // Zeros for an index at or beyond the count.
    virtual void getAccelEntry(std::size_t index, float& x, float& y, float& z) const = 0;
    virtual void clearAccelData() = 0;
    virtual void setUnicodeCharacterValue(unsigned int character) = 0;
    // Takes ownership of the event.
    virtual void setIMEEvent(IIALImeEvent const* event) = 0;
    virtual std::span<IALButton const> getRecentButtonDown() const = 0;
    virtual std::span<IALButton const> getRecentButtonUp() const = 0;
    virtual std::span<IALButton const> getRecentButtonDoubleClick() const = 0;
    virtual std::span<unsigned int const> getRecentKeyScanCodesUp() const = 0;
    virtual std::span<unsigned int const> getRecentKeyScanCodesDown() const = 0;
    virtual std::span<unsigned int const> getRecentUnicodeValues() const = 0;
    virtual std::span<IIALImeEvent const* const> getRecentIMEEvents() const = 0;
    // Consumes one recorded press, so that later handlers do not see it.
    virtual void removeRecentButtonDownEvent(IALButton button) = 0;
    virtual void removeRecentButtonUpEvent(IALButton button) = 0;
    virtual bool buttonWasPressed(IALButton button) const = 0;
    virtual bool buttonWasReleased(IALButton button) const = 0;
    virtual bool isCursorMouseoverClaimed() const = 0;
    virtual void setCursorMouseoverClaimed() = 0;
    // Every button up, both valid flags off, the pointer distance and the accelerometer cleared.
    virtual void clearStates() = 0;
};
