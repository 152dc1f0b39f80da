/*
 * Keeps the cursor entries in a vector whose back is the top, and sends the setter an image after
 * changes.
 */
#include "ui/ZKUICursorStack.h"

#include "ui/ZKUICursorSetter.h"

void ZKUICursorStack::pushCursor(ZKUnicodeString const& image, ZKStringToken const& owner)
{
    mEntries.emplace_back(image, owner);
    mSetter.updateCursor(image);
}

void ZKUICursorStack::popCursor(ZKStringToken const& owner)
{
    for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry)
    {
        if (entry->second == owner)
        {
            // base() of a reverse iterator points one past its entry, hence the step. With owners
            // A, B, A, popping A erases index 2, and popping A again erases index 0.
            mEntries.erase(std::next(entry).base());
            break;
        }
    }
    forceCursorUpdate();
}

void ZKUICursorStack::clearCursorStack()
{
    if (mEntries.empty())
    {
        return;
    }
    mEntries.erase(mEntries.begin() + 1, mEntries.end());
    forceCursorUpdate();
}

void ZKUICursorStack::forceCursorUpdate()
{
    if (!mEntries.empty())
    {
        mSetter.updateCursor(mEntries.back().first);
    }
}
