#pragma once
#include "core/file/IZKUResource.h"
#include "core/file/ZKUResourceKey.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <functional>
#include <map>
#include <utility>

class IZKUResourceEventListener;
class SAL;

// The resources the resource manager loaded with the cache on, by key. The cache holds one
// reference to each; a resource nobody else holds is unused and goes when evicted or when its
// death timer runs out, never while a caller holds it.
class ZKAResourceCache
{
public:
    // Death time and resource; a death time of 0 means the timer has not started.
    using Entry = std::pair<unsigned int, ZKURefCountedConstPtr<IZKUResource>>;
    using Entries = std::map<ZKUResourceKey, Entry, std::less<ZKUResourceKey>,
                             ZKAllocator<std::pair<ZKUResourceKey const, Entry>, kAllocBucketGeneral>>;

    // Unused time after which the collection drops a resource.
    static constexpr unsigned int kDeathDelay = 100;

    // The listener is told of every resource dropped; the system layer's clock times timedEvict.
    ZKAResourceCache(IZKUResourceEventListener& listener, SAL const& sal) : mListener(listener), mSal(sal) {}
    ~ZKAResourceCache() = default;
    ZKAResourceCache(ZKAResourceCache const&) = delete;
    ZKAResourceCache& operator=(ZKAResourceCache const&) = delete;

    // Replaces what the key held; the timer starts afresh.
    void addResource(ZKUResourceKey const& key, ZKURefCountedConstPtr<IZKUResource> const& resource);
    unsigned int numResources() const { return static_cast<unsigned int>(mEntries.size()); }
    // Walks again while a walk dropped something, since a dropped resource may have been the last
    // holder of others. True when it finished, false when the budget ran out first.
    bool evictUnusedResources();
    bool evictUnusedResourcesByType(ZKUResourceType type);
    // The budget is checked after each drop (0: no limit), so a call drops at least one.
    bool timedEvict(unsigned int milliseconds);
    // Starts the timers of unused entries and drops those whose time has come.
    void garbageCollect(unsigned int now);
    // A hit's timer counts as started long ago, so the next collection that sees it unused drops it.
    ZKURefCountedConstPtr<IZKUResource> findResource(ZKUResourceKey const& key);

    Entries const& getEntries() const { return mEntries; }

private:
    struct UnusedResourceFctr
    {
        bool shouldEvict(IZKUResource const* resource) const
        {
            return resource != nullptr && resource->getRefCount() == 1;
        }
    };
    struct UnusedTypedResourceFctr
    {
        bool shouldEvict(IZKUResource const* resource) const
        {
            return UnusedResourceFctr().shouldEvict(resource) && resource->getResourceType() == type;
        }
        ZKUResourceType type;
    };

    template <class Predicate> bool evictResources(Predicate const& predicate, unsigned int budget);
    Entries::iterator drop(Entries::iterator entry);

    Entries mEntries;
    IZKUResourceEventListener& mListener;
    SAL const& mSal;
};
