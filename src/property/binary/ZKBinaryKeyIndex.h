#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

#include <string_view>
#include <vector>

class IZKPropertyValueDeserializer;

// What reading a binary entry needs of its key, found by the key's text as it lies in the data:
// an open-addressing table (linear probing, at most half full) over a hash of the text, so that a
// key met before costs one pass over its text and a compare, with no interning. The table holds
// only hashes and places; the entries lie apart in the order they were added. Data read again
// meets its keys in the same order, so the entry after the one found last is tried first, which
// spares the hash and the table.
class ZKBinaryKeyIndex
{
public:
    struct Entry
    {
        ZKPropertyKey key;
        ZKPropertyType type = kPropertyType_Unknown;
        IZKPropertyValueDeserializer const* deserializer = nullptr;
    };

    // The entry whose key has this text, or null.
    Entry const* find(std::string_view text);
    // Indexes entry under its key's text, which must not be indexed yet, and returns the indexed
    // copy. Entries found earlier may move.
    Entry const& add(Entry const& entry);

private:
    struct Known
    {
        // The key's own interned text.
        std::string_view text;
        Entry entry;
    };
    struct Slot
    {
        unsigned int hash = 0;
        // 1 + the key's place among the known; 0 marks a free slot.
        unsigned int place = 0;
    };
    using Slots = std::vector<Slot, ZKAllocator<Slot, kAllocBucketPropertyKeyTypes>>;
    using Knowns = std::vector<Known, ZKAllocator<Known, kAllocBucketPropertyKeyTypes>>;

    static constexpr unsigned long kMinSlots = 64;

    static unsigned int hashOf(std::string_view text);
    static void place(Slots& slots, Slot const& slot);

    Slots mSlots;
    Knowns mKnown;
    // The place after the entry found or added last.
    unsigned long mNext = 0;
};
