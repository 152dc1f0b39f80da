/*
 * Counts an exhibit's stars and passes each one on as progress towards the next rank. The price of
 * a star is asked of the rank handler on every call, so it follows the rank.
 */
#include "game/setting/economy/QXExhibitStars.h"

#include "game/setting/economy/QXRankHandler.h"
#include "game/setting/economy/QXSavedCount.h"
#include "logic/progress/ZKATieredValue.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

void QXExhibitStars::advanceTier()
{
    // Counted before it is passed on, since add can raise the rank and announce it, and receivers
    // should find this star included.
    ++mCount;
    mStarsToRank.add(1);
}

unsigned int QXExhibitStars::getTotalToNextTier() const
{
    return mRanks.getHeartsPerStar();
}

void QXExhibitStars::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    mCount = version < ZKATieredValue::kFirstVersionWithTieredValues ? 0u
                                                                     : QXSavedCount::read(map, kNumStarsToken, mErrors);
}

void QXExhibitStars::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(kNumStarsToken, mCount, kAllocBucketLoading);
}
