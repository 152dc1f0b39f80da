#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKey.h"

#include <vector>

class IZKPropertyMap;

// Copies chosen properties of one map into another, each under a key of its own.
class ZKSelectPropertyCopier : public ZKURefCounted
{
public:
    static constexpr eAllocBucket kAllocBucketEntries = static_cast<eAllocBucket>(13);

    struct Entry
    {
        ZKPropertyKey key;
        ZKPropertyKey sourceKey;
    };
    using Entries = std::vector<Entry, ZKAllocator<Entry, kAllocBucketEntries>>;

    // The property read from sourceKey is stored under key. The first entry for a key wins.
    void addKeyToFill(ZKPropertyKey const& key, ZKPropertyKey const& sourceKey);
    // In the order added.
    Entries const& getEntries() const { return mEntries; }
    // Source properties that are absent are skipped; a copy replaces a target property of its key.
    void copySelectProperties(IZKPropertyMap const& source, IZKPropertyMap& target) const;

private:
    Entries mEntries;
};
