/*
 * Answers the camera's questions about movement and rotation from the input state last given to
 * updateState. Only a pointer to that state is kept, so it must stay alive while queries are made.
 * Before the first updateState the button and stick queries all answer false.
 */
#include "input/ZKACameraInputStateGamepad.h"

#include "core/math/ZKUVector2.h"
#include "core/platform/IIALInputState.h"

bool ZKACameraInputStateGamepad::isDown(unsigned int button) const
{
    return mpInput != nullptr && mpInput->getButtonState(static_cast<IALButton>(button));
}

bool ZKACameraInputStateGamepad::cameraIsRotating() const
{
    if (mpInput == nullptr)
    {
        return false;
    }
    float const x = mpInput->getAnalogStickX(IALGamePadStick::Primary);
    float const y = mpInput->getAnalogStickY(IALGamePadStick::Primary);
    // Compares the squared length with zero, so there is no dead zone: 0.01 on one axis already
    // counts as rotating.
    return x * x + y * y != 0.0f;
}

bool ZKACameraInputStateGamepad::isMovingForwards() const
{
    return isDown(static_cast<unsigned int>(IALButton::UpDir));
}

bool ZKACameraInputStateGamepad::isMovingBackwards() const
{
    return isDown(static_cast<unsigned int>(IALButton::DownDir));
}

bool ZKACameraInputStateGamepad::isMovingRight() const
{
    return isDown(static_cast<unsigned int>(IALButton::RightDir));
}

bool ZKACameraInputStateGamepad::isMovingLeft() const
{
    return isDown(static_cast<unsigned int>(IALButton::LeftDir));
}

void ZKACameraInputStateGamepad::getCameraRotation(ZKUVector2& rotation) const
{
    if (mpInput == nullptr)
    {
        // The caller's vector keeps its old value here, so it must be initialised before the call.
        return;
    }
    rotation = ZKUVector2(kRotationScale * mpInput->getAnalogStickX(IALGamePadStick::Primary),
                          kRotationScale * mpInput->getAnalogStickY(IALGamePadStick::Primary));
}
