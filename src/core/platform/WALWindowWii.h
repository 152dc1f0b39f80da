#pragma once
#include "core/platform/WALWindow.h"

// The console's one screen: the window only remembers the size it was asked for.
class WALWindowWii : public WALWindow
{
public:
    ~WALWindowWii() override;
    bool init(int width, int height, bool fullscreen, ZKUnicodeString const& title) override;
    void getRect(int* x, int* y, int* width, int* height) const override;
    void restoreCursor() override {}
    void positionCursor(int, int) override {}
    void centerWindow(int, int) override {}
    void move(int, int) override {}
    void captureMouse(bool) override {}
    void setFullscreen(bool, int, int) override {}

private:
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};
