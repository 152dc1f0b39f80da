/*
 * Keeps a list of handles and a position in it; an update first compacts the list, then marks one
 * clean entry dirty and steps past it.
 */
#include "resource/ZKRoundRobinScheduler.h"

void ZKRoundRobinScheduler::add(ZKUSafeHandledPtr<ZKCacheable> const& entry)
{
    mEntries.push_back(entry);
}

void ZKRoundRobinScheduler::update()
{
    dropDeadEntries();
    if (skipToNextValidElement())
    {
        mEntries[mPosition]->markDirty();
        ++mPosition;
    }
}

bool ZKRoundRobinScheduler::skipToNextValidElement()
{
    // The position may equal the size after the last entry's turn; the modulo wraps it, and an
    // empty list never reaches it.
    for (std::size_t looked = 0; looked < mEntries.size(); ++looked, ++mPosition)
    {
        mPosition %= mEntries.size();
        if (!mEntries[mPosition]->isDirty())
        {
            return true;
        }
    }
    return false;
}

void ZKRoundRobinScheduler::dropDeadEntries()
{
    std::size_t kept = 0;
    unsigned int position = 0;
    for (std::size_t i = 0; i < mEntries.size(); ++i)
    {
        if (mEntries[i].get() == nullptr)
        {
            continue;
        }
        // Counts the survivors before the turn: with A, dead B, C and position 2, C moves to index
        // 1 and so does the position.
        if (i < mPosition)
        {
            ++position;
        }
        if (kept != i)
        {
            mEntries[kept] = mEntries[i];
        }
        ++kept;
    }
    mEntries.resize(kept);
    mPosition = position;
}
