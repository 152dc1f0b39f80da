/*
 * Carries an amount through the tiers of a source. When add returns, the value is below the
 * current tier's size, unless that size is 0, which ends the climb. Only the value is saved here;
 * the source's tier is not.
 */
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
    // The size is asked for again after each step, as it may differ per tier. With sizes 10, 20
    // and 50, a value of 5 plus 30 makes 35, which drops to 25 and then to 5, two tiers up.
    for (unsigned int size = mSource.getTotalToNextTier(); size != 0 && mValue >= size;
         size = mSource.getTotalToNextTier())
    {
        unsigned int const tier = mSource.getTier();
        mValue -= size;
        mSource.advanceTier();
        if (mSource.getTier() == tier && mSource.getTotalToNextTier() == size)
        {
            // The source stays on its last tier: every step left would take off the same size and
            // change nothing else, so take them all at once.
            mValue %= size;
            return;
        }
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
