#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <memory>
#include <utility>
#include <vector>

class IZKEntityTypeCache;
class IZKUMessageHandler;
class QXBuildEvaluator;

// Per slot tag, the live cache of the setting's slots that can take an item of that tag now. Only
// "Foliage" is kept. Each setting has its own; the caches go with it.
class QXBuildSlotRegistry
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(49);
    static constexpr unsigned long kReservedSlots = 100;

    QXBuildSlotRegistry(IZKUMessageHandler& bus, QXBuildEvaluator const& evaluator);
    ~QXBuildSlotRegistry();
    QXBuildSlotRegistry(QXBuildSlotRegistry const&) = delete;
    QXBuildSlotRegistry& operator=(QXBuildSlotRegistry const&) = delete;

    // The tag's cache; the empty null cache for a tag not kept.
    IZKEntityTypeCache& find(ZKStringToken const& tag) const;

private:
    using Entry = std::pair<ZKStringToken, std::unique_ptr<IZKEntityTypeCache>>;

    std::vector<Entry, ZKAllocator<Entry, kAllocBucket>> mCaches;
};
