/*
 * Fills one five-slot argument vector, made once by the constructor, and sends it with the
 * caller's command each time a rank is displayed. The range comes from getRange and the last slot
 * from getTotalHearts, which walks the chain of ranks. Slots are written through typed references,
 * so the order and types used in displayRank must match the constructor's list.
 */
#include "game/gui/screens/QXHeartMeterRankDisplay.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/economy/IQXRankView.h"
#include "logic/progress/ZKARank.h"
#include "logic/progress/ZKATieredValue.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "ui/IZKGUILayout.h"

QXHeartMeterRankDisplay::QXHeartMeterRankDisplay()
    : mMeter(QXScreenArguments::make({kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
                                      kPropertyType_bool, kPropertyType_UnsignedInt}))
{
}

void QXHeartMeterRankDisplay::displayRank(IZKGUILayout& layout, IQXRankView const& view, char const* command)
{
    if (!mMeter)
    {
        return;
    }
    unsigned int total = 0;
    unsigned int current = 0;
    getRange(view, total, current);
    ZKARank const* const rank = view.getRank();
    // Index 0 shows as rank 1, and so does a view without a rank. With five ranks, index 4 gives
    // number 5, and 5 >= 5 marks it as the last.
    unsigned int const number = rank != nullptr ? rank->getIndex() + 1 : 1u;
    mMeter->at(0)->get<unsigned int>() = total;
    mMeter->at(1)->get<unsigned int>() = current;
    mMeter->at(2)->get<unsigned int>() = number;
    mMeter->at(3)->get<bool>() = number >= view.getRankCount();
    mMeter->at(4)->get<unsigned int>() = getTotalHearts(view);
    layout.sendCommand(command, &mMeter);
}

namespace
{
// A rank's count under key, stored signed or unsigned; 1 when it is missing.
unsigned int rankCount(IZKPropertyMap const* data, ZKPropertyKey const& key)
{
    if (data == nullptr)
    {
        return 1;
    }
    if (unsigned int const* const count = data->getPropertyPointerConst<unsigned int>(key))
    {
        return *count;
    }
    int const* const count = data->getPropertyPointerConst<int>(key);
    // A negative signed count also becomes 1, because the cast would turn -1 into a huge number.
    return count != nullptr && *count >= 0 ? static_cast<unsigned int>(*count) : 1;
}
} // namespace

unsigned int QXHeartMeterRankDisplay::getTotalHearts(IQXRankView const& view)
{
    unsigned int total = view.getToStars().getValue();
    // Stops before the current rank. Passed ranks of 3 stars at 10 hearts and 4 stars at 10
    // hearts, with 5 hearts under way, give 5 + 30 + 40 = 75. The null test ends the walk if the
    // current rank is not in the chain.
    for (ZKARank const* rank = view.getFirstRank(); rank != nullptr && rank != view.getRank();
         rank = rank->getNextRank())
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const data = rank->getData();
        total += rankCount(data.get(), kStarsToNextRankToken) * rankCount(data.get(), kHeartsPerStarToken);
    }
    return total;
}
