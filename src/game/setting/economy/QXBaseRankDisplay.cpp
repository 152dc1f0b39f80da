/*
 * Keeps a vector of six typed values and refills it from a rank view each time a rank is
 * displayed, then sends it to the layout as the argument of a command. The constructor creates the
 * values in a fixed order, and displayRank sets them by position, so the two must agree.
 */
#include "game/setting/economy/QXBaseRankDisplay.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeString.h"
#include "game/setting/economy/IQXRankView.h"
#include "logic/progress/ZKARank.h"
#include "logic/progress/ZKATieredValue.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKUILocIDBuilder.h"

namespace
{
// Positions in the value vector; they must match the order of the appends in the constructor.
enum QXBaseRankDisplayValue : unsigned long
{
    kRankDisplayNeeded = 0,
    kRankDisplayCollected = 1,
    kRankDisplayNumber = 2,
    kRankDisplayIsLast = 3,
    kRankDisplayUnused = 4,
    kRankDisplayTitle = 5,
};

template <class T> void QXBaseRankDisplayAppend(IZKPropertyVector& values, ZKPropertyType type, T const& value)
{
    // A value that cannot be created is left out, which shortens the vector; displayRank notices
    // that by its size.
    if (ZKPropertyValue* const created = ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value))
    {
        values.addProperty(type, created);
    }
}
} // namespace

QXBaseRankDisplay::QXBaseRankDisplay() : mValues(new (kAllocBucketGeneral) ZKPropertyVector)
{
    if (!mValues)
    {
        return;
    }
    QXBaseRankDisplayAppend(*mValues, kPropertyType_UnsignedInt, 0u);
    QXBaseRankDisplayAppend(*mValues, kPropertyType_UnsignedInt, 0u);
    QXBaseRankDisplayAppend(*mValues, kPropertyType_UnsignedInt, 0u);
    QXBaseRankDisplayAppend(*mValues, kPropertyType_bool, false);
    QXBaseRankDisplayAppend(*mValues, kPropertyType_UnsignedInt, 0u);
    QXBaseRankDisplayAppend(*mValues, kPropertyType_unicodestring, ZKUnicodeString());
}

void QXBaseRankDisplay::displayRank(IZKGUILayout& layout, IQXRankView const& view, char const* command)
{
    // Fewer than six values means that an allocation failed and positions may have shifted, so
    // nothing is sent.
    if (!mValues || mValues->size() <= kRankDisplayTitle)
    {
        return;
    }
    ZKARank const* const rank = view.getRank();
    ZKUnicodeString title;
    if (rank != nullptr)
    {
        ZKUILocIDBuilder::buildUIStringForLocID(
            rank->getData()->getStringToken(kTitleLocIDToken, ZKStringToken::sEmptyString), title);
    }
    unsigned int needed = 0;
    unsigned int collected = 0;
    getRange(view, needed, collected);
    // The index counts from 0 and the widget from 1, so index 2 is shown as 3. Without a rank the
    // number is 1.
    unsigned int const number = rank != nullptr ? rank->getIndex() + 1 : 1u;
    mValues->at(kRankDisplayNeeded)->set(needed);
    mValues->at(kRankDisplayCollected)->set(collected);
    mValues->at(kRankDisplayNumber)->set(number);
    // With three ranks, index 2 gives 3 >= 3 and is the last. An empty rank list gives 1 >= 0,
    // which also counts as last.
    mValues->at(kRankDisplayIsLast)->set(number >= view.getRankCount());
    mValues->at(kRankDisplayTitle)->set(title);
    layout.sendCommand(command, &mValues);
}

void QXBaseRankDisplay::getRange(IQXRankView const& view, unsigned int& needed, unsigned int& collected) const
{
    unsigned int const heartsPerStar = view.getToStars().getTotalToNextTier();
    unsigned int const starsPerRank = view.getStarsToRank().getTotalToNextTier();
    // With 5 hearts per star and 4 stars per rank, 20 are needed; 2 stars and 3 hearts make 5 * 2
    // + 3 = 13 collected.
    needed = heartsPerStar * starsPerRank;
    collected = heartsPerStar * view.getStarsToRank().getValue() + view.getToStars().getValue();
}

float QXBaseRankDisplay::getPercentComplete(IQXRankView const&) const
{
    return 0.0f;
}
