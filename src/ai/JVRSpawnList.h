#pragma once
#include "ai/JVRAllocBuckets.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKPropertyMap;
class ZKPropertyKey;

// A weighted choice of entity descriptions from an animal's data: a property vector of maps, each
// with "Description" and "IntValue" (the weight, 1 when absent). A draw in 0..total-1 chooses the
// first entry whose running sum of weights exceeds it, so an entry of weight 0 is never chosen.
class JVRSpawnList
{
public:
    struct Entry
    {
        int weight;
        ZKStringToken description;
    };

    // Reads the list under key from the entity; without one the list is empty (total 0).
    void fill(IZKPropertyMap const& entity, ZKPropertyKey const& key);
    // The entry the draw chooses; null for a total of 0 or less or a draw outside the weights.
    Entry const* choose(long long draw) const;
    long long getTotal() const { return mTotal; }

private:
    long long mTotal = 0;
    std::vector<Entry, ZKAllocator<Entry, JVRAllocBuckets::kAI>> mEntries;
};
