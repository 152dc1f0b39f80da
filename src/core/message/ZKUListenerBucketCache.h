#pragma once
#include <array>

class ZKUListenerBucket;

// The buckets of recently dispatched message types, in a small table addressed by a hash of the
// type id, so that a dispatch of a type seen lately skips the search of the bus's sorted table. A
// type whose entry was taken by another type, or never filled, is simply searched for. The bus
// forgets a bucket before deleting it.
class ZKUListenerBucketCache
{
public:
    // The type's bucket when it is held; null otherwise.
    ZKUListenerBucket* find(unsigned int typeId) const
    {
        Entry const& entry = mEntries[indexOf(typeId)];
        return entry.typeId == typeId ? entry.bucket : nullptr;
    }
    void remember(unsigned int typeId, ZKUListenerBucket* bucket)
    {
        mEntries[indexOf(typeId)] = {typeId, bucket};
    }
    // Empties the entry the type would use, before the type's bucket may be deleted.
    void forget(unsigned int typeId) { mEntries[indexOf(typeId)] = {}; }

private:
    static constexpr unsigned int kIndexBits = 6;
    static constexpr unsigned int kEntries = 1u << kIndexBits;

    // Each registry numbers its types from its own round base, so the low bits of ids from
    // different registries often agree; a multiplicative hash spreads them over the table.
    static unsigned int indexOf(unsigned int typeId) { return (typeId * 2654435769u) >> (32 - kIndexBits); }

    struct Entry
    {
        unsigned int typeId = 0;
        ZKUListenerBucket* bucket = nullptr;
    };
    std::array<Entry, kEntries> mEntries{};
};
