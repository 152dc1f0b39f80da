/*
 * Keeps the size passed to init and reports it through getRect, while the position stays at 0, 0.
 */
#include "core/platform/WALWindowWii.h"

#include "core/platform/WAL.h"

WALWindowWii::~WALWindowWii()
{
    // During destruction this calls the class's own restoreCursor, not an override in a derived
    // class.
    restoreCursor();
}

bool WALWindowWii::init(int width, int height, bool, ZKUnicodeString const&)
{
    mWidth = width;
    mHeight = height;
    // Has no effect on the stored rectangle, since centerWindow is empty here.
    centerWindow(WAL::getScreenWidthInPixels(), WAL::getScreenHeightInPixels());
    return true;
}

void WALWindowWii::getRect(int* x, int* y, int* width, int* height) const
{
    if (x != nullptr)
        *x = mX;
    if (y != nullptr)
        *y = mY;
    if (width != nullptr)
        *width = mWidth;
    if (height != nullptr)
        *height = mHeight;
}
