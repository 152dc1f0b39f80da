#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

// A hashed index in front of the key-to-type map, for readers that ask for one key per entry: a
// key found in the map is remembered by its interned record, so asking again takes one probe
// instead of a walk down the ordered map. The map only ever gains keys and a key keeps its first
// type, so a remembered answer stays true; a key not found is asked of the map every time.
class ZKPropertyKeyTypeIndex
{
public:
    explicit ZKPropertyKeyTypeIndex(ZKPropertyKeyToTypeMap const& keyTypes) : mKeyTypes(keyTypes) {}

    // The key's declared type, or null when it has none.
    ZKPropertyType const* find(ZKPropertyKey const& key) const;

private:
    struct RecordHash
    {
        std::size_t operator()(ZKPropertyKey const& key) const
        {
            return std::hash<void const*>{}(&key.getToken().getStr());
        }
    };
    using Found = std::unordered_map<
        ZKPropertyKey, ZKPropertyType const*, RecordHash, std::equal_to<ZKPropertyKey>,
        ZKAllocator<std::pair<ZKPropertyKey const, ZKPropertyType const*>, kAllocBucketPropertyKeyTypes>>;

    ZKPropertyKeyToTypeMap const& mKeyTypes;
    mutable Found mFound;
};
