#pragma once

// The game's on-screen keyboard: opened by "ShowVirtualKeyboard", it answers the screen that asked.
class IZKVirtualKeyboardHandler
{
public:
    virtual ~IZKVirtualKeyboardHandler() = default;
};
