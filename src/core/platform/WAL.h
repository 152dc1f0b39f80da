#pragma once

class WALWindow;
class ZKUnicodeString;

// The window layer: one fixed 640 x 480 screen on the console.
class WAL
{
public:
    static int getScreenWidthInPixels() { return 640; }
    static int getScreenHeightInPixels() { return 480; }
    // Null when the window cannot be made or initialised.
    static WALWindow* createWindow(int width, int height, bool fullscreen, ZKUnicodeString const& title);
};
