/*
 * Checks a key/value table whose inserts may append or sort, and a removal policy that frees
 * pointer values. The iteration order, read through keysOf, shows when sorting takes place.
 * Lookups go through findUnsorted while entries are unordered, and through find once a sorting
 * insert has run.
 */
#include "property/value/ZKUMapImpl.h"

#include <gtest/gtest.h>

namespace
{
using IntMap = ZKUMapImpl<int, int, kAllocBucketGeneral>;

std::vector<int> keysOf(IntMap const& map)
{
    std::vector<int> keys;
    for (auto const& entry : map)
    {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(ZKUMapImplTest, UnsortedAppendsAreFoundUntilASortingInsertOrdersEverything)
{
    IntMap map;
    map.insert(5, 50, false);
    map.insert(1, 10, false);
    map.insert(5, 55, false);
    EXPECT_EQ(keysOf(map), (std::vector<int>{5, 1}));
    EXPECT_EQ(map.findUnsorted(5)->value, 55) << "a present key gets the new value";

    // One sorting insert also orders the entries appended before it: 5, 1 plus 3 becomes 1, 3, 5.
    map.insert(3, 30, true);
    EXPECT_EQ(keysOf(map), (std::vector<int>{1, 3, 5}));
    map.insert(4, 40, true);
    map.insert(0, 0, true);
    EXPECT_EQ(keysOf(map), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(map.find(4)->value, 40);
    EXPECT_EQ(map.find(2), map.end());

    EXPECT_EQ(map[3], 30) << "operator[] leaves a present value alone";
    // Key 2 is absent, so operator[] adds it with value 0, in order between 1 and 3.
    EXPECT_EQ(map[2], 0);
    EXPECT_EQ(keysOf(map), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    map.erase(map.find(0));
    EXPECT_EQ(keysOf(map), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ZKUMapImplTest, TheDeletePolicyDestroysTheValuesWithTheTable)
{
    struct Probe
    {
        explicit Probe(int& destroyed) : destroyed(destroyed) {}
        ~Probe() { ++destroyed; }
        int& destroyed;
    };
    // Declared outside the inner scope because the probes refer to it when the map's destruction
    // deletes them.
    int destroyed = 0;
    {
        ZKUMapImpl<int, Probe*, kAllocBucketGeneral, ZKUMapRemoval_Delete<int, Probe*, kAllocBucketGeneral>>
            map;
        map.insert(1, new Probe(destroyed), true);
        map.insert(2, new Probe(destroyed), true);
    }
    EXPECT_EQ(destroyed, 2);
}
} // namespace
