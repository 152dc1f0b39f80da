/*
 * Keeps loaded resources by key and lets them go once the cache holds the last reference. Eviction
 * and timed collection both judge an entry by its reference count and remove it through drop,
 * which tells the listener while the resource is still alive. Eviction repeats its walk until
 * nothing more falls, whereas a collection walks once and leaves whatever it freed to a later
 * call.
 */
#include "resource/ZKAResourceCache.h"

#include "core/platform/SAL.h"
#include "resource/IZKUResourceEventListener.h"

namespace
{
// The death time findResource gives a hit.
constexpr unsigned int kFoundDeathTime = 100;
} // namespace

void ZKAResourceCache::addResource(ZKUResourceKey const& key,
                                   ZKURefCountedConstPtr<IZKUResource> const& resource)
{
    mEntries.insert_or_assign(key, Entry(0, resource));
}

ZKURefCountedConstPtr<IZKUResource> ZKAResourceCache::findResource(ZKUResourceKey const& key)
{
    auto const found = mEntries.find(key);
    if (found == mEntries.end())
    {
        return nullptr;
    }
    found->second.first = kFoundDeathTime;
    return found->second.second;
}

ZKAResourceCache::Entries::iterator ZKAResourceCache::drop(Entries::iterator entry)
{
    // Out of the map before the release, whose destructors may release further resources.
    ZKURefCountedConstPtr<IZKUResource> resource = std::move(entry->second.second);
    Entries::iterator const next = mEntries.erase(entry);
    // The listener gets the resource itself, so it is told while this reference still holds it.
    mListener.recordResourceUnloaded(*resource);
    resource.release();
    return next;
}

template <class Predicate>
bool ZKAResourceCache::evictResources(Predicate const& predicate, unsigned int budget)
{
    unsigned int const start = mSal.getCurrentTime();
    bool dropped = true;
    while (dropped)
    {
        dropped = false;
        for (auto entry = mEntries.begin(); entry != mEntries.end();)
        {
            if (!predicate.shouldEvict(entry->second.second.get()))
            {
                ++entry;
                continue;
            }
            entry = drop(entry);
            dropped = true;
            // With a budget of 5 and a start at 1000, a drop ending at 1005 lets the walk go on
            // and one ending at 1006 stops it.
            if (budget != 0 && mSal.getCurrentTime() - start > budget)
            {
                return false;
            }
        }
    }
    return true;
}

bool ZKAResourceCache::evictUnusedResources()
{
    return evictResources(UnusedResourceFctr(), 0);
}

bool ZKAResourceCache::evictUnusedResourcesByType(ZKUResourceType type)
{
    return evictResources(UnusedTypedResourceFctr{type}, 0);
}

bool ZKAResourceCache::timedEvict(unsigned int milliseconds)
{
    return evictResources(UnusedResourceFctr(), milliseconds);
}

void ZKAResourceCache::garbageCollect(unsigned int now)
{
    for (auto entry = mEntries.begin(); entry != mEntries.end();)
    {
        unsigned int& deathTime = entry->second.first;
        if (!UnusedResourceFctr().shouldEvict(entry->second.second.get()))
        {
            ++entry;
            continue;
        }
        // First seen unused at 5000, an entry gets death time 5100 and stays until a collection at
        // 5100 or later finds it unused.
        if (deathTime == 0)
        {
            deathTime = now + kDeathDelay;
        }
        entry = now >= deathTime ? drop(entry) : std::next(entry);
    }
}
