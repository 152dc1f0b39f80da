#pragma once

class WALWindow;
class ZKUnicodeString;

// Makes the platform window the application draws in.
class IZKWindowCreator
{
public:
    virtual ~IZKWindowCreator() = default;
    // A new window, the caller's; null when it cannot be made.
    virtual WALWindow* createWindow(int width, int height, bool fullscreen, ZKUnicodeString const& title) = 0;
};
