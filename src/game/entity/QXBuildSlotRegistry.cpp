/*
 * Builds the one kept tag cache over a filter bound to the same tag, and looks caches up by binary
 * search. The evaluator is passed on to that filter.
 */
#include "game/entity/QXBuildSlotRegistry.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKEntityTypeCache.h"
#include "game/entity/QXBuildSlotWithTagEvaluator.h"

#include <algorithm>

QXBuildSlotRegistry::QXBuildSlotRegistry(IZKUMessageHandler& bus, QXBuildEvaluator const& evaluator)
{
    ZKStringToken const foliage("Foliage");
    mCaches.emplace_back(foliage, new (kAllocBucket) ZKEntityTypeCache(
                                      bus, new (kAllocBucket) QXBuildSlotWithTagEvaluator(evaluator, foliage),
                                      kReservedSlots));
}

QXBuildSlotRegistry::~QXBuildSlotRegistry() = default;

IZKEntityTypeCache& QXBuildSlotRegistry::find(ZKStringToken const& tag) const
{
    // The search needs mCaches sorted by tag. With one entry that holds by itself; a further one
    // must go in at its sorted place.
    auto const at = std::lower_bound(mCaches.begin(), mCaches.end(), tag,
                                     [](Entry const& entry, ZKStringToken const& key) { return entry.first < key; });
    if (at == mCaches.end() || at->first != tag || !at->second)
    {
        return ZKEntityTypeCache::Null;
    }
    return *at->second;
}
