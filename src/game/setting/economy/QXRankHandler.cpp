/*
 * Points at the current rank in a list it does not own, so the list must outlive the handler.
 * Advancing moves the pointer one rank and announces it; the prices of a star and of the next rank
 * are read from the rank pointed at. A save holds just the index, which loading turns back into a
 * pointer without sending a message.
 */
#include "game/setting/economy/QXRankHandler.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/economy/QXSavedCount.h"
#include "logic/progress/ZKARank.h"
#include "logic/progress/ZKARankContainer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXRankHandler::QXRankHandler(ZKARankContainer const& ranks, IZKUMessageHandler& bus, unsigned int rankUpType,
                             IZKErrorHandler& errors)
    : mRanks(ranks), mpRank(ranks.getFirstRank()), mBus(bus), mRankUpType(rankUpType), mErrors(errors)
{
}

ZKARank const* QXRankHandler::getFirstRank() const
{
    return mRanks.getFirstRank();
}

unsigned int QXRankHandler::getHeartsPerStar() const
{
    // The price is 1 both without a rank and when the rank's data lacks the key, so neither case
    // makes a star free.
    return mpRank != nullptr ? mpRank->getData()->getUnsignedInt(kHeartsPerStarToken, 1u) : 1u;
}

unsigned long QXRankHandler::getRankCount() const
{
    return mRanks.size();
}

void QXRankHandler::advanceTier()
{
    if (mpRank == nullptr || mpRank->getNextRank() == nullptr)
    {
        return;
    }
    // Moved before the message is built: receivers that ask for the rank see the new one, and a
    // failed allocation loses the announcement but not the rank.
    mpRank = mpRank->getNextRank();
    ZKURefCountedPtr<IZKPropertyMap> const payload(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (!payload)
    {
        mErrors.report("Exhibit rank: no memory for the rank-up message; it is not sent.");
        return;
    }
    payload->setProperty(kRankIndexToken, mpRank->getIndex(), kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(mRankUpType, payload));
}

unsigned int QXRankHandler::getTier() const
{
    return mpRank != nullptr ? mpRank->getIndex() : 0u;
}

unsigned int QXRankHandler::getTotalToNextTier() const
{
    return mpRank != nullptr ? mpRank->getData()->getUnsignedInt(kStarsToNextRankToken, 0u) : 0u;
}

void QXRankHandler::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Set before the early return, so an old save drops the rank held until now; an empty list
    // gives null.
    mpRank = mRanks.getFirstRank();
    if (version < kFirstVersionWithRanks || mRanks.size() == 0)
    {
        return;
    }
    unsigned int const index = QXSavedCount::read(map, kRankIndexToken, mErrors);
    // The empty list has already returned, otherwise this would wrap round. With 5 ranks last is
    // 4: a saved 4 is taken as it is, a saved 7 is reported and becomes 4.
    unsigned long const last = mRanks.size() - 1;
    if (index > last)
    {
        ZKString text;
        text.printf("Exhibit rank: the saved rank index %u is beyond the %lu ranks; the last rank is taken.", index,
                    mRanks.size());
        mErrors.report(text.c_str());
    }
    mpRank = mRanks.getRank(index > last ? last : index);
}

void QXRankHandler::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(kRankIndexToken, getTier(), kAllocBucketLoading);
}
