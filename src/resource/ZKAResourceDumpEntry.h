#pragma once
#include "core/file/ZKUResourceKey.h"
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

// One line of a resource dump.
struct ZKAResourceDumpEntry
{
    // The memory profile stage of resources loaded with a setting rather than at start-up.
    static constexpr int kStageNone = -1;

    ZKUResourceKey key;
    ZKUResourceName name;
    ZKUResourceType type;
    // One size per memory column.
    std::vector<int, ZKAllocator<int, kAllocBucketGeneral>> sizes;
    int refCount;
    int stage;
};
