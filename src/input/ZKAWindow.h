#pragma once
#include "input/IZKWindow.h"

#include <utility>

class IZKWindowCreator;
class WALWindow;
class ZKUnicodeString;
struct ZKURect;

// The engine's handle on the platform window: its rectangle, its centre and the system cursor.
// Without a platform window every query leaves its output alone and every request does nothing.
class ZKAWindow : public IZKWindow
{
public:
    ZKAWindow() = default;
    ~ZKAWindow() override;
    ZKAWindow(ZKAWindow const&) = delete;
    ZKAWindow& operator=(ZKAWindow const&) = delete;

    // Replaces the platform window with a new one from creator; true when one was made.
    bool init(IZKWindowCreator& creator, int width, int height, bool fullscreen, ZKUnicodeString const& title);
    void getRect(ZKURect& rect) const override;
    virtual void captureMouse(bool capture);
    void positionCursor(int x, int y);
    void positionCursorWRTWindow(int x, int y);
    void centerCursor();
    // The centre in screen coordinates.
    std::pair<int, int> getCenterHard() const;
    // The centre in window coordinates.
    std::pair<int, int> getCenterSoft() const;
    WALWindow* getPlatformWindow() const { return mpWindow; }

private:
    WALWindow* mpWindow = nullptr;
};
