#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKPropertyMap;
class IZKPropertyVector;
class ZKARank;

// A ladder of ranks, each rank's data read from the ladder's own entry first and then from the
// global entry of the same index. Owns its ranks.
class ZKARankContainer
{
public:
    // A ladder of one rank with empty data.
    ZKARankContainer();
    // One rank per global entry; own entries beyond the global ones are never used.
    ZKARankContainer(ZKURefCountedConstPtr<IZKPropertyVector> const& global,
                     ZKURefCountedConstPtr<IZKPropertyVector> const& own);
    ZKARankContainer(ZKARankContainer const&) = delete;
    ZKARankContainer& operator=(ZKARankContainer const&) = delete;
    ~ZKARankContainer();

    // Null only for an empty ladder.
    ZKARank const* getFirstRank() const { return getRank(0); }
    // Null at or beyond size().
    ZKARank const* getRank(unsigned long index) const;
    unsigned long size() const { return mRanks.size(); }

private:
    void initializeRanks(ZKURefCountedConstPtr<IZKPropertyVector> const& global,
                         ZKURefCountedConstPtr<IZKPropertyVector> const& own);
    static ZKURefCountedConstPtr<IZKPropertyMap>
    createRankData(unsigned long index, IZKPropertyVector const& global, IZKPropertyVector const* own);

    std::vector<ZKARank*, ZKAllocator<ZKARank*, kAllocBucketGeneral>> mRanks;
};
