/*
 * Keeps one amount that spending lowers and adding raises through the saturating adder, and moves
 * it to and from a property map.
 */
#include "logic/progress/ZKASpendableQuantity.h"

#include "property/value/IZKPropertyMap.h"

bool ZKASpendableQuantity::spend(unsigned int amount)
{
    if (mCurrent < amount)
    {
        return false;
    }
    mCurrent -= amount;
    return true;
}

void ZKASpendableQuantity::add(unsigned int amount)
{
    mCurrent = mAdder.add(mCurrent, amount);
}

void ZKASpendableQuantity::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Version 3 restores the initial amount without reading the map; version 4 reads the key.
    mCurrent = version < kFirstVersionWithSpendables ? mInitial : map.getUnsignedInt(mKey, 0u);
}

void ZKASpendableQuantity::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(mKey, mCurrent, kAllocBucketLoading);
}
