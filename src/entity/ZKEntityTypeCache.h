#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntityTypeCache.h"
#include "entity/ZKNullEntityTypeCache.h"

#include <vector>

class IZKEntityOperator;

// The handles of the entities added to the world after the cache was built, and not removed
// since, that the filter accepted when they were added. The filter is not asked again later.
class ZKEntityTypeCache : public IZKEntityTypeCache, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketHandles = static_cast<eAllocBucket>(49);
    static ZKNullEntityTypeCache Null;

    // Owns the filter (null accepts nothing).
    ZKEntityTypeCache(IZKUMessageHandler& handler, IZKEntityOperator* filter, unsigned long reserveCount);
    ~ZKEntityTypeCache() override;
    ZKEntityTypeCache(ZKEntityTypeCache const&) = delete;
    ZKEntityTypeCache& operator=(ZKEntityTypeCache const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    // An index past the end gives a handle on no entity.
    ZKEntityHandle operator[](unsigned long index) override;
    ZKEntityHandle operator[](unsigned long index) const override;
    unsigned long size() const override { return mHandles.size(); }
    bool isEmpty() const override { return mHandles.empty(); }

    void addToCache(ZKEntityHandle handle);
    void removeFromCache(ZKEntityHandle handle);

private:
    std::vector<ZKEntityHandle, ZKAllocator<ZKEntityHandle, kAllocBucketHandles>> mHandles;
    IZKEntityOperator* mpFilter;
    unsigned long mReserveCount;
};
