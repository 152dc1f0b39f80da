/*
 * Keeps a vector free of duplicates by searching it before every insertion, so each operation
 * takes time linear in the size. Adding a set to itself is harmless, since every observer is found
 * and nothing is pushed while iterating.
 */
#include "logic/gamestate/ZKObserverSet.h"

#include <algorithm>

bool ZKObserverSet::add(IZKObserver* observer)
{
    if (contains(observer))
    {
        return false;
    }
    mObservers.push_back(observer);
    return true;
}

void ZKObserverSet::add(ZKObserverSet const& other)
{
    for (IZKObserver* observer : other)
    {
        add(observer);
    }
}

bool ZKObserverSet::remove(IZKObserver* observer)
{
    auto const found = std::find(mObservers.begin(), mObservers.end(), observer);
    if (found == mObservers.end())
    {
        return false;
    }
    mObservers.erase(found);
    return true;
}

bool ZKObserverSet::contains(IZKObserver const* observer) const
{
    return std::find(mObservers.begin(), mObservers.end(), observer) != mObservers.end();
}
