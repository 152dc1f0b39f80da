#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKey.h"

#include <vector>

// A list of keys as the copiers and the key enumerator keep them.
constexpr eAllocBucket kAllocBucketPropertyKeyList = static_cast<eAllocBucket>(50);
using ZKPropertyKeyList = std::vector<ZKPropertyKey, ZKAllocator<ZKPropertyKey, kAllocBucketPropertyKeyList>>;
