/*
 * Polls the platform's button state and passes each press or release to the pointer updater under
 * its GUI action number. One table decides both which buttons are polled and what number each
 * gets, so a button missing from it never reaches the GUI.
 */
#include "ui/ZKAWiiGUIInputHandler.h"

#include "core/platform/IALButton.h"
#include "core/platform/IIALInputState.h"
#include "ui/ZKGUIMouseUpdater.h"

namespace
{
struct ZKAWiiGUIInputHandlerAction
{
    IALButton button;
    unsigned int action;
};
// In the order the GUI hears them.
constexpr ZKAWiiGUIInputHandlerAction kZKAWiiGUIInputHandlerActions[] = {
    {IALButton::Wii_A, 0},    {IALButton::Wii_B, 1},     {IALButton::UpDir, 3},     {IALButton::DownDir, 4},
    {IALButton::LeftDir, 5},  {IALButton::RightDir, 6},  {IALButton::Wii_Plus, 7},  {IALButton::Wii_Minus, 8},
    {IALButton::Wii_1, 9},    {IALButton::Wii_2, 10},
};
constexpr auto kZKAWiiGUIInputHandlerLeftMouse = static_cast<IALButton>(256);
} // namespace

void ZKAWiiGUIInputHandler::updateButtonStates()
{
    IIALInputState const& state = getInputState();
    for (ZKAWiiGUIInputHandlerAction const& entry : kZKAWiiGUIInputHandlerActions)
    {
        if (state.buttonWasPressed(entry.button))
        {
            handleButtonChange(entry.button, true);
        }
    }
    // Releases go in a second pass after all presses, so a button pressed and released within one
    // frame arrives as down, then up.
    for (ZKAWiiGUIInputHandlerAction const& entry : kZKAWiiGUIInputHandlerActions)
    {
        if (state.buttonWasReleased(entry.button))
        {
            handleButtonChange(entry.button, false);
        }
    }
}

void ZKAWiiGUIInputHandler::handleButtonChange(IALButton const& button, bool down)
{
    for (ZKAWiiGUIInputHandlerAction const& entry : kZKAWiiGUIInputHandlerActions)
    {
        if (entry.button == button)
        {
            // A is sent as button 256 with action 0, while the others keep their own code: UpDir
            // goes out as UpDir with action 3.
            IALButton const sent = button == IALButton::Wii_A ? kZKAWiiGUIInputHandlerLeftMouse : button;
            getPointers().handleMouseButtonEvent(getPlayer(), sent, entry.action, down);
            return;
        }
    }
}

void ZKAWiiGUIInputHandler::handleSwallowingButtonPresses()
{
    // Both edges go, so no later reader sees half a click. The other buttons are left in place.
    getInputState().removeRecentButtonDownEvent(IALButton::Wii_A);
    getInputState().removeRecentButtonUpEvent(IALButton::Wii_A);
}
