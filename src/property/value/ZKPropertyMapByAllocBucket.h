#pragma once
#include "property/value/ZKPropertyMapAccessorsWithoutMapImplementation.h"
#include "property/value/ZKUMapImpl.h"

// The engine's property map: entries sorted by key (intern order) in one array in bucket N; the
// map owns every value its entries point to. The object itself comes from the map-memory
// allocator. Maps report the type Unknown to visitors: they do not know their values' types.
template <eAllocBucket N>
class ZKPropertyMapByAllocBucket final : public ZKPropertyMapAccessorsWithoutMapImplementation
{
public:
    using Table = ZKUMapImpl<ZKPropertyKey, ZKPropertyValue*, N,
                             ZKUMapRemoval_NoOp<ZKPropertyKey, ZKPropertyValue*, N>>;

    ZKPropertyMapByAllocBucket() = default;
    explicit ZKPropertyMapByAllocBucket(ZKUResourceName const& name)
        : ZKPropertyMapAccessorsWithoutMapImplementation(name)
    {
    }
    ~ZKPropertyMapByAllocBucket() override { clear(); }

    using ZKPropertyMapAccessorsWithoutMapImplementation::insert;

    void clear() override;
    ZKPropertyValue* find(ZKPropertyKey const& key) override;
    ZKPropertyValue const* find(ZKPropertyKey const& key) const override;
    void insert(ZKPropertyKey const& key, ZKPropertyValue* value) override;
    void erase(ZKPropertyKey const& key) override;
    void addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value) override;
    bool empty() const override { return mTable.empty(); }
    unsigned long size() const override { return mTable.size(); }
    // Grows the entry array to exactly count entries when it holds fewer.
    void reserve(unsigned long count) override { mTable.reserve(count); }
    // Entries in table order, except those whose value pointer is null. A visitor that changes
    // this map meanwhile may see entries twice or not at all, but never a stale one.
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;

    unsigned long capacity() const { return mTable.capacity(); }

private:
    Table mTable;
};

constexpr eAllocBucket kAllocBucketPropertyMapEntries = static_cast<eAllocBucket>(52);
// The general-purpose map.
using ZKPropertyMap = ZKPropertyMapByAllocBucket<kAllocBucketPropertyMapEntries>;
// A map whose entries live on the per-frame heap.
using ZKFramePropertyMap = ZKPropertyMapByAllocBucket<kAllocBucketFrame>;

extern template class ZKPropertyMapByAllocBucket<kAllocBucketPropertyMapEntries>;
extern template class ZKPropertyMapByAllocBucket<kAllocBucketFrame>;
