/*
 * Keeps plain, uncounted pointers to handlers and calls them in the order they were added.
 * Recreate stops at the first handler that restores valid data.
 */
#include "flashkit/GTexture.h"

#include <algorithm>

void GTexture::AddChangeHandler(ChangeHandler* handler)
{
    // Adding a handler twice has no effect, so it is told once per change.
    if (handler != nullptr && std::find(mHandlers.begin(), mHandlers.end(), handler) == mHandlers.end())
    {
        mHandlers.push_back(handler);
    }
}

void GTexture::RemoveChangeHandler(ChangeHandler* handler)
{
    mHandlers.erase(std::remove(mHandlers.begin(), mHandlers.end(), handler), mHandlers.end());
}

void GTexture::NotifyChange(ChangeType type)
{
    // Handlers can alter the list while being told, so the loop walks a copy and skips those
    // removed meanwhile; ones added meanwhile wait for the next change.
    std::vector<ChangeHandler*> const handlers = mHandlers;
    for (ChangeHandler* handler : handlers)
    {
        if (std::find(mHandlers.begin(), mHandlers.end(), handler) != mHandlers.end())
        {
            handler->OnChange(GetRenderer(), type);
        }
    }
}

bool GTexture::Recreate()
{
    std::vector<ChangeHandler*> const handlers = mHandlers;
    for (ChangeHandler* handler : handlers)
    {
        if (handler->Recreate(GetRenderer()) && IsDataValid())
        {
            return true;
        }
    }
    return false;
}
