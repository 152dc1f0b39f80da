/*
 * Walks a list of updateables that may change during the walk. The walk depth decides whether a
 * removal erases its slot or only empties it, and it also covers an entry whose update calls
 * update() on this set again.
 */
#include "core/message/ZKUpdateablesSet.h"

#include <algorithm>

void ZKUpdateablesSet::addUpdateable(IZKUpdateable& updateable)
{
    mEntries.push_back(&updateable);
}

void ZKUpdateablesSet::removeUpdateable(IZKUpdateable& updateable)
{
    auto const found = std::find(mEntries.begin(), mEntries.end(), &updateable);
    if (found == mEntries.end())
    {
        return;
    }
    // Erasing during a walk would shift later entries: with A, B, C and B removing itself at index
    // 1, C would move to 1 while the walk goes on at 2 and misses it.
    if (mWalkDepth > 0)
    {
        *found = nullptr;
        mHasVacatedSlots = true;
    }
    else
    {
        mEntries.erase(found);
    }
}

void ZKUpdateablesSet::update()
{
    ++mWalkDepth;
    // Positions, not iterators: an entry's update may add entries and so move the array.
    std::size_t const count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (mEntries[i] != nullptr)
        {
            mEntries[i]->update();
        }
    }
    if (--mWalkDepth == 0 && mHasVacatedSlots)
    {
        removeVacatedSlots();
    }
}

void ZKUpdateablesSet::removeVacatedSlots()
{
    mEntries.erase(std::remove(mEntries.begin(), mEntries.end(), nullptr), mEntries.end());
    mHasVacatedSlots = false;
}
