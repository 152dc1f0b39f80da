/*
 * Passes hearts up a chain: mHearts counts them and advances mExhibitStars, each star adds one to
 * mStars, and a full mStars advances mRanks. The current rank sets the price of a star and of the
 * next rank, so progress at the top changes the counting below. Each link holds references to
 * earlier ones, which is why mRanks is built first and mHearts last. Loading and saving use the
 * same keys in both directions and put the two tiered values in maps of their own.
 */
#include "game/setting/economy/QXExhibitEconomy.h"

#include "core/math/IZKErrorHandler.h"
#include "game/setting/economy/QXSavedCount.h"
#include "property/value/IZKPropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

QXExhibitEconomy::QXExhibitEconomy(ZKARankContainer const& ranks, IZKUMessageHandler& bus, unsigned int rankUpType,
                                   IZKErrorHandler& errors)
    : mRanks(ranks, bus, rankUpType, errors), mStars(mRanks, errors), mExhibitStars(mRanks, mStars, errors),
      mHearts(mExhibitStars, errors), mErrors(errors)
{
}

void QXExhibitEconomy::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Version 0 sends the rank and the star count down their restart branches together, whatever
    // threshold each checks for itself.
    unsigned int const used = version < ZKATieredValue::kFirstVersionWithTieredValues ? 0u : version;
    mRanks.loadFromPropertyMap(map, used);
    mExhibitStars.loadFromPropertyMap(map, used);
    if (used == 0)
    {
        // The outer map is passed directly, because loadNested returns early on an absent nested
        // map and would leave the old progress standing.
        mStars.loadFromPropertyMap(map, 0);
        mHearts.loadFromPropertyMap(map, 0);
        return;
    }
    // Both values keep their count under the same key, so each needs its own nested map. The map
    // is named after what the count fills: stars under the rank key, hearts under the stars key.
    loadNested(mStars, map, kRankDataToken, used);
    loadNested(mHearts, map, kStarsDataToken, used);
}

void QXExhibitEconomy::loadNested(ZKATieredValue& value, IZKPropertyMap const& map, ZKPropertyKey const& key,
                                  unsigned int version)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const nested = map.getPropertyMapConst(key, nullptr);
    if (!nested)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const safe(ZKPropertyMapFactory().createPropertyMap(kAllocBucketLoading));
    if (!safe)
    {
        mErrors.report("Exhibit economy: no memory to read a saved value; it keeps its value.");
        return;
    }
    // The saved map is const, so the checked count goes into a fresh one and the value never sees
    // the raw number: a stored -3 arrives as 0.
    safe->setProperty(kUnsignedIntValueToken, QXSavedCount::read(*nested, kUnsignedIntValueToken, mErrors),
                      kAllocBucketLoading);
    value.loadFromPropertyMap(*safe, version);
}

void QXExhibitEconomy::saveToPropertyMap(IZKPropertyMap& map)
{
    mRanks.saveToPropertyMap(map);
    mExhibitStars.saveToPropertyMap(map);
    saveNested(mStars, map, kRankDataToken);
    saveNested(mHearts, map, kStarsDataToken);
}

void QXExhibitEconomy::saveNested(ZKATieredValue& value, IZKPropertyMap& map, ZKPropertyKey const& key)
{
    ZKURefCountedPtr<IZKPropertyMap> const nested(ZKPropertyMapFactory().createPropertyMap(kAllocBucketLoading));
    if (!nested)
    {
        mErrors.report("Exhibit economy: no memory to save a value; the save lacks it.");
        return;
    }
    value.saveToPropertyMap(*nested);
    map.setProperty(key, nested, kAllocBucketLoading);
}
