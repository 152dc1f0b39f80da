#pragma once
#include "game/setting/economy/IQXRankView.h"
#include "game/setting/economy/QXExhibitStars.h"
#include "game/setting/economy/QXRankHandler.h"
#include "logic/progress/ZKATieredValue.h"

class ZKPropertyKey;

// One exhibit's economy: hearts fill stars, stars raise the rank through the exhibit's rank list.
// Saved as one element of the economy's "ExhibitEconomyList".
class QXExhibitEconomy final : public IZKPropertyMapSerializable, public IQXRankView
{
public:
    QXExhibitEconomy(ZKARankContainer const& ranks, IZKUMessageHandler& bus, unsigned int rankUpType,
                     IZKErrorHandler& errors);
    QXExhibitEconomy(QXExhibitEconomy const&) = delete;
    QXExhibitEconomy& operator=(QXExhibitEconomy const&) = delete;

    // n hearts, already cut to the economy's cap; may earn several stars and ranks.
    void addSubStars(unsigned int n) { mHearts.add(n); }

    ZKARank const* getFirstRank() const override { return mRanks.getFirstRank(); }
    ZKARank const* getRank() const override { return mRanks.getRank(); }
    ZKATieredValue const& getStarsToRank() const override { return mStars; }
    ZKATieredValue const& getToStars() const override { return mHearts; }
    unsigned int getStarCount() const override { return mExhibitStars.getTier(); }
    unsigned long getRankCount() const override { return mRanks.getRankCount(); }

    // Below version 4 the exhibit restarts at its first rank with nothing collected.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    // The nested value's map, its count made safe; absent maps leave the value as it was.
    void loadNested(ZKATieredValue& value, IZKPropertyMap const& map, ZKPropertyKey const& key, unsigned int version);
    void saveNested(ZKATieredValue& value, IZKPropertyMap& map, ZKPropertyKey const& key);

    QXRankHandler mRanks;
    ZKATieredValue mStars;
    QXExhibitStars mExhibitStars;
    ZKATieredValue mHearts;
    IZKErrorHandler& mErrors;
};
