#include "logic/progress/ZKATieredValue.h"

#include "logic/progress/IZKTierSource.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

unsigned int ZKATieredValue::getTotalToNextTier() const
{
    return mSource.getTotalToNextTier();
}

void ZKATieredValue::add(unsigned int amount)
{
    mValue = mAdder.add(mValue, amount);
    for (unsigned int size = mSource.getTotalToNextTier(); size != 0 && mValue >= size;
         size = mSource.getTotalToNextTier())
    {
        mValue -= size;
        mSource.advanceTier();
    }
}

float ZKATieredValue::getPercentageComplete() const
{
    float const size = std::max(static_cast<float>(mSource.getTotalToNextTier()), 1.0f);
    return std::min(static_cast<float>(mValue) / size, 1.0f);
}

void ZKATieredValue::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    mValue = version < kFirstVersionWithTieredValues ? 0 : map.getUnsignedInt(kUnsignedIntValueToken, 0u);
}

void ZKATieredValue::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(kUnsignedIntValueToken, mValue, kAllocBucketLoading);
}
