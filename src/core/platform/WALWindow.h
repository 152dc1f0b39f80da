/*
 * Declares the interface through which a window is set up, queried, moved and resized and its
 * cursor steered, leaving the behaviour to the platform's class.
 */
#pragma once

class ZKUnicodeString;

// A window of the platform's window layer.
class WALWindow
{
public:
    // Virtual because WAL::createWindow deletes a window through this type.
    virtual ~WALWindow() = default;
    // On false, WAL::createWindow deletes the window.
    virtual bool init(int width, int height, bool fullscreen, ZKUnicodeString const& title) = 0;
    // Null pointers are skipped.
    virtual void getRect(int* x, int* y, int* width, int* height) const = 0;
    virtual void restoreCursor() = 0;
    virtual void positionCursor(int x, int y) = 0;
    virtual void centerWindow(int width, int height) = 0;
    virtual void move(int x, int y) = 0;
    virtual void captureMouse(bool capture) = 0;
    virtual void setFullscreen(bool fullscreen, int width, int height) = 0;
};
