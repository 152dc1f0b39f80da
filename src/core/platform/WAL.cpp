/*
 * Creates the console window in two steps, construction then init, and hands it out only when both
 * succeed.
 */
#include "core/platform/WAL.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/WALWindowWii.h"

WALWindow* WAL::createWindow(int width, int height, bool fullscreen, ZKUnicodeString const& title)
{
    WALWindow* window = new (kAllocBucketWindows) WALWindowWii();
    if (window != nullptr && !window->init(width, height, fullscreen, title))
    {
        // The caller gets no pointer to a window whose init failed, so it has to be destroyed
        // here.
        delete window;
        window = nullptr;
    }
    return window;
}
