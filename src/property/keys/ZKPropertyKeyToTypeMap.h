#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/ZKPropertyType.h"

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

// The declared type of every known key, in key order. Filled at start-up: the first registration
// of a key wins.
constexpr eAllocBucket kAllocBucketPropertyKeyTypes = static_cast<eAllocBucket>(65);
using ZKPropertyKeyToTypeMap =
    std::map<ZKPropertyKey, ZKPropertyType, std::less<ZKPropertyKey>,
             ZKAllocator<std::pair<ZKPropertyKey const, ZKPropertyType>, kAllocBucketPropertyKeyTypes>>;

// Registers one library's keys: keys[i] gets types[i], the pairing is purely positional. A key
// already in the map keeps its type.
template <std::size_t N>
void registerPropertyKeyTypes(ZKPropertyKeyToTypeMap& map, ZKPropertyKey const* const (&keys)[N],
                              ZKPropertyType const (&types)[N])
{
    for (std::size_t i = 0; i < N; ++i)
    {
        map.emplace(*keys[i], types[i]);
    }
}
