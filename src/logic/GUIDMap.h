#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKPropertyValue;

// Property values kept per 32-bit id and owned by the map: state that objects keep inside the maps
// they act on (an entity's, a checked map's) under "GUIDMap". The entries are one vector sorted by
// id, so a look-up is a binary search and takes no node allocations.
class GUIDMap final : public ZKURefCounted
{
public:
    static constexpr eAllocBucket kAllocBucketEntries = kAllocBucketLoading;

    GUIDMap() = default;
    GUIDMap(GUIDMap const&) = delete;
    GUIDMap& operator=(GUIDMap const&) = delete;
    // Destroys every value.
    ~GUIDMap();

    // The value stored under id; null when there is none.
    ZKPropertyValue* find(unsigned int id) const;
    // Takes ownership of value; a value already stored under id is destroyed first.
    void insert(unsigned int id, ZKPropertyValue* value);
    unsigned long size() const { return mEntries.size(); }

private:
    struct Entry
    {
        unsigned int id;
        ZKPropertyValue* value;
    };
    using Entries = std::vector<Entry, ZKAllocator<Entry, kAllocBucketEntries>>;

    Entries::const_iterator lowerBound(unsigned int id) const;

    Entries mEntries;
};
