#pragma once
#include "ui/ZKABaseGUIInputHandler.h"

enum class IALButton : unsigned int;

// The remote's GUI input: A (as the left mouse button), B, the pad, +, -, 1 and 2 reach the GUI as
// actions 0 and 1, 3 to 10; a swallowed frame takes A's press and release from the tools.
class ZKAWiiGUIInputHandler : public ZKABaseGUIInputHandler
{
public:
    using ZKABaseGUIInputHandler::ZKABaseGUIInputHandler;

    // Any button without a GUI action is ignored.
    void handleButtonChange(IALButton const& button, bool down);

protected:
    void updateButtonStates() override;
    void handleSwallowingButtonPresses() override;
};
