#include "resource/ZKRoundRobinScheduler.h"

void ZKRoundRobinScheduler::add(ZKUSafeHandledPtr<ZKCacheable> const& entry)
{
    mEntries.push_back(entry);
}

void ZKRoundRobinScheduler::update()
{
    if (skipToNextValidElement())
    {
        mEntries[mPosition]->markDirty();
        ++mPosition;
    }
}

bool ZKRoundRobinScheduler::skipToNextValidElement()
{
    for (std::size_t looked = 0; looked < mEntries.size(); ++looked, ++mPosition)
    {
        mPosition %= mEntries.size();
        ZKCacheable const* const entry = mEntries[mPosition].get();
        if (entry != nullptr && !entry->isDirty())
        {
            return true;
        }
    }
    return false;
}
