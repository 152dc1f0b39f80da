#pragma once
#include <array>

class ZKUListenerBucket;

// The buckets of recently dispatched message types, in a small table addressed by the low bits of
// the type id, so that a dispatch of a type seen lately skips the search of the bus's sorted
// table. A type whose entry was taken by another type, or never filled, is simply searched for.
// The bus forgets a bucket before deleting it.
class ZKUListenerBucketCache
{
public:
    // The type's bucket when it is held; null otherwise.
    ZKUListenerBucket* find(unsigned int typeId) const
    {
        Entry const& entry = mEntries[typeId % kEntries];
        return entry.typeId == typeId ? entry.bucket : nullptr;
    }
    void remember(unsigned int typeId, ZKUListenerBucket* bucket)
    {
        mEntries[typeId % kEntries] = {typeId, bucket};
    }
    // Empties the entry the type would use, before the type's bucket may be deleted.
    void forget(unsigned int typeId) { mEntries[typeId % kEntries] = {}; }

private:
    // A power of two, so that the entry is found with a mask.
    static constexpr unsigned int kEntries = 64;

    struct Entry
    {
        unsigned int typeId = 0;
        ZKUListenerBucket* bucket = nullptr;
    };
    std::array<Entry, kEntries> mEntries{};
};
