#pragma once
#include "logic/progress/IZKTierSource.h"
#include "property/value/IZKPropertyMapSerializable.h"

class IZKErrorHandler;
class IZKUMessageHandler;
class ZKARank;
class ZKARankContainer;

// An exhibit's current rank in its rank list. Rising a rank dispatches the rank-up message at once,
// carrying "RankIndex"; the rank only moves forward. Saved as "RankIndex".
class QXRankHandler final : public IZKTierSource, public IZKPropertyMapSerializable
{
public:
    // Saves older than this restart at the first rank.
    static constexpr unsigned int kFirstVersionWithRanks = 4;

    QXRankHandler(ZKARankContainer const& ranks, IZKUMessageHandler& bus, unsigned int rankUpType,
                  IZKErrorHandler& errors);

    // Null only for an empty rank list.
    ZKARank const* getRank() const { return mpRank; }
    ZKARank const* getFirstRank() const;
    // "HeartsPerStar" of the current rank, 1 without one.
    unsigned int getHeartsPerStar() const;
    unsigned long getRankCount() const;

    // To the next rank, announced; nothing at the last.
    void advanceTier() override;
    unsigned int getTier() const override;
    // "StarsToNextRank" of the current rank: 0 keeps the rank for good.
    unsigned int getTotalToNextTier() const override;

    // A saved index beyond the rank list (a damaged save, or a shorter list than when it was saved)
    // takes the last rank, with a report.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    ZKARankContainer const& mRanks;
    ZKARank const* mpRank;
    IZKUMessageHandler& mBus;
    unsigned int mRankUpType;
    IZKErrorHandler& mErrors;
};
