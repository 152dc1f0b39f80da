#pragma once
#include <vector>

// One player's pointer as the GUI layouts see it at a GUI update: position in window pixels, the
// 11 GUI buttons now and at the previous update, and the kit's mouse-button bits now down.
struct ZKGUIMouseStateReport
{
    static constexpr unsigned int kButtonCount = 11;

    int x = 0;
    int y = 0;
    std::vector<bool> currentButtons = std::vector<bool>(kButtonCount, false);
    std::vector<bool> previousButtons = std::vector<bool>(kButtonCount, false);
    unsigned int buttonMask = 0;
    float spare = 0.0f;
    bool active = false;
    // Set during an update by a layout whose visible region is under the pointer.
    bool pointerTaken = false;
};
