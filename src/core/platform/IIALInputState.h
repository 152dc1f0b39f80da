#pragma once
#include "core/platform/IALButton.h"
#include "core/platform/IALGamePadStick.h"

// A player's input snapshot, as the platform input layer reads it to report only changes.
class IIALInputState
{
public:
    virtual ~IIALInputState() = default;
    virtual bool getInputStateValid() const = 0;
    virtual bool getButtonState(IALButton button) const = 0;
    virtual float getAnalogStickX(IALGamePadStick stick) const = 0;
    virtual float getAnalogStickY(IALGamePadStick stick) const = 0;
};
