/*
 * Checks that a generator hands out consecutive unsigned IDs starting one above its base, and that
 * the sequence survives a save and load through a property map. The saved value is the next ID to
 * hand out, not the last one used.
 */
#include "property/PropertyMapTestSupport.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
class ZKUGUIDGeneratorTest : public PropertyMapTest
{
};

TEST_F(ZKUGUIDGeneratorTest, CountsUpFromTheBase)
{
    ZKUGUIDGenerator low(0);
    // The base is the largest signed 32-bit value, so the first ID already needs unsigned
    // arithmetic.
    ZKUGUIDGenerator high(2147483647u);
    EXPECT_EQ(low.generateID(), 1u);
    EXPECT_EQ(low.generateID(), 2u);
    EXPECT_EQ(high.generateID(), 2147483648u);
}

TEST_F(ZKUGUIDGeneratorTest, ASavedGeneratorContinuesItsSequenceAfterLoading)
{
    auto const map = newMap();
    map->setProperty(kNextGUIDToken, 1.5f, kAllocBucketGeneral);
    ZKUGUIDGenerator saved(2147483647u);
    saved.generateID();
    saved.generateID();
    // The two calls used 2147483648 and 2147483649, so 2147483650 is stored and becomes the first
    // ID after loading.
    saved.saveToPropertyMap(*map);
    EXPECT_EQ(map->getUnsignedInt(kNextGUIDToken), 2147483650u)
        << "an earlier value of another type replaced";

    ZKUGUIDGenerator loaded(2147483647u);
    IZKPropertyMapSerializable& serializable = loaded;
    serializable.loadFromPropertyMap(*map, 1);
    EXPECT_EQ(loaded.generateID(), 2147483650u);
    EXPECT_EQ(loaded.generateID(), 2147483651u);

    loaded.loadFromPropertyMap(*newMap(), 1);
    EXPECT_EQ(loaded.generateID(), 2147483652u) << "without a saved value the sequence goes on";

    // Version 0 ignores the value in the map and returns to the constructor's base, so the next ID
    // is base + 1.
    loaded.loadFromPropertyMap(*map, 0);
    EXPECT_EQ(loaded.generateID(), 2147483648u) << "version 0 starts over";
}
} // namespace
