/*
 * Passes each window request to the platform layer with its arguments unchanged.
 */
#include "entity/ZKWindowCreator.h"

#include "core/platform/WAL.h"

WALWindow* ZKWindowCreator::createWindow(int width, int height, bool fullscreen, ZKUnicodeString const& title)
{
    return WAL::createWindow(width, height, fullscreen, title);
}
