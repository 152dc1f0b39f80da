/*
 * Wraps a platform window that init gets from a creator and that this object owns and deletes.
 * Rectangle reads go through getRect and cursor moves end in positionCursor; the centre helpers
 * build on these two. mpWindow is null before init and after a failed one, so the calls made on it
 * here check it first.
 */
#include "input/ZKAWindow.h"

#include "core/math/ZKURect.h"
#include "core/platform/WALWindow.h"
#include "entity/IZKWindowCreator.h"

ZKAWindow::~ZKAWindow()
{
    delete mpWindow;
}

bool ZKAWindow::init(IZKWindowCreator& creator, int width, int height, bool fullscreen,
                     ZKUnicodeString const& title)
{
    // The old window goes first, so a failed creation leaves no window at all, not the old one.
    delete mpWindow;
    mpWindow = creator.createWindow(width, height, fullscreen, title);
    return mpWindow != nullptr;
}

void ZKAWindow::getRect(ZKURect& rect) const
{
    if (mpWindow == nullptr)
    {
        return;
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    mpWindow->getRect(&x, &y, &width, &height);
    rect = ZKURect{x, y, x + width, y + height};
}

void ZKAWindow::captureMouse(bool capture)
{
    if (mpWindow != nullptr)
    {
        mpWindow->captureMouse(capture);
    }
}

void ZKAWindow::positionCursor(int x, int y)
{
    if (mpWindow != nullptr)
    {
        mpWindow->positionCursor(x, y);
    }
}

void ZKAWindow::positionCursorWRTWindow(int x, int y)
{
    ZKURect rect;
    getRect(rect);
    positionCursor(x + rect.left, y + rect.top);
}

void ZKAWindow::centerCursor()
{
    auto const [x, y] = getCenterHard();
    positionCursor(x, y);
}

std::pair<int, int> ZKAWindow::getCenterHard() const
{
    ZKURect rect;
    getRect(rect);
    float const width = static_cast<float>(rect.right - rect.left);
    float const height = static_cast<float>(rect.bottom - rect.top);
    // The cast drops the fraction: left 100 and right 901 give 100 + 400.5, so x is 500.
    return {static_cast<int>(static_cast<float>(rect.left) + 0.5f * width),
            static_cast<int>(static_cast<float>(rect.top) + 0.5f * height)};
}

std::pair<int, int> ZKAWindow::getCenterSoft() const
{
    ZKURect rect;
    getRect(rect);
    return {static_cast<int>(0.5f * static_cast<float>(rect.right - rect.left)),
            static_cast<int>(0.5f * static_cast<float>(rect.bottom - rect.top))};
}
