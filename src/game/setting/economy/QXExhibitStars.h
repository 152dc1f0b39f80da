#pragma once
#include "logic/progress/IZKTierSource.h"
#include "property/value/IZKPropertyMapSerializable.h"

class IZKErrorHandler;
class QXRankHandler;
class ZKATieredValue;

// The stars of an exhibit: each star is counted for good ("NumStars") and adds one to the stars
// collected towards the next rank. A star takes the current rank's "HeartsPerStar" hearts.
class QXExhibitStars final : public IZKTierSource, public IZKPropertyMapSerializable
{
public:
    QXExhibitStars(QXRankHandler const& ranks, ZKATieredValue& starsToRank, IZKErrorHandler& errors)
        : mRanks(ranks), mStarsToRank(starsToRank), mErrors(errors)
    {
    }

    void advanceTier() override;
    unsigned int getTier() const override { return mCount; }
    unsigned int getTotalToNextTier() const override;

    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    QXRankHandler const& mRanks;
    ZKATieredValue& mStarsToRank;
    IZKErrorHandler& mErrors;
    unsigned int mCount = 0;
};
