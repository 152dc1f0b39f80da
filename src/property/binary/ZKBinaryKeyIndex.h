#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

#include <string_view>
#include <vector>

class IZKPropertyValueDeserializer;

// What reading a binary entry needs of its key, found by the key's text as it lies in the data:
// an open-addressing table (linear probing, at most half full) over a hash of the text, so that a
// key met before costs one pass over its text and a compare, with no interning.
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
    Entry const* find(std::string_view text) const;
    // Indexes entry under its key's text, which must not be indexed yet, and returns the indexed
    // copy. Entries found earlier may move.
    Entry const& add(Entry const& entry);

private:
    struct Slot
    {
        // The key's own interned text; null data marks a free slot.
        std::string_view text;
        unsigned int hash = 0;
        Entry entry;
    };
    using Slots = std::vector<Slot, ZKAllocator<Slot, kAllocBucketPropertyKeyTypes>>;

    static constexpr unsigned long kMinSlots = 64;

    static unsigned int hashOf(std::string_view text);
    static Slot& place(Slots& slots, Slot const& slot);

    Slots mSlots;
    unsigned long mCount = 0;
};
