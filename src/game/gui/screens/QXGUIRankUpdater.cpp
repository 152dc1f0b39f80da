/*
 * Turns economy and family data into layout commands for whichever screen asks. Each method reads
 * its source afresh, writes the values into an argument vector made in the constructor and sends
 * it to the layout it was given. The vectors are shared by all callers, so every slot must be
 * written before each send. A vector that could not be made silences its command.
 */
#include "game/gui/screens/QXGUIRankUpdater.h"

#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/economy/IQXEconomyManager.h"
#include "game/setting/economy/IQXRankView.h"
#include "logic/progress/ZKARank.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKUILocIDBuilder.h"

// The economy, the families and currentFamily are held by reference, so all three must outlive
// this object.
QXGUIRankUpdater::QXGUIRankUpdater(IQXEconomyManager& economy, IQXFamilyDataSource const& families,
                                   ZKStringToken const& currentFamily)
    : mEconomy(economy), mFamilies(families), mCurrentFamily(currentFamily),
      mTokens(QXScreenArguments::make({kPropertyType_UnsignedInt, kPropertyType_UnsignedInt})),
      mLayoutData(QXScreenArguments::make(
          {kPropertyType_stringtoken, kPropertyType_string, kPropertyType_unicodestring})),
      mKeeperRank(QXScreenArguments::make({kPropertyType_unicodestring}))
{
}

void QXGUIRankUpdater::sendCurrentExhibitRank(IZKGUILayout& layout, QXRankDisplays::eRankDisplayType type)
{
    // Without an economy for the current exhibit nothing is sent, and the layout is not told to
    // clear its rank.
    if (IQXRankView const* const view = mEconomy.getEconomyForCurrentExhibit())
    {
        mDisplays.getDisplay(type).displayRank(layout, *view, "setUserRank");
    }
}

void QXGUIRankUpdater::sendKeeperRank(IZKGUILayout& layout, ZKIdentifier const& exhibit)
{
    IQXRankView const* const view = mEconomy.getEconomyForExhibit(exhibit);
    ZKARank const* const rank = view != nullptr ? view->getRank() : nullptr;
    if (!mKeeperRank)
    {
        return;
    }
    ZKUnicodeString& title = mKeeperRank->at(0)->get<ZKUnicodeString>();
    // Clears the title left by the previous call. Without this, an exhibit with no rank or no rank
    // data would be sent the last exhibit's title; as it stands, it is sent an empty one.
    title.clear();
    if (rank != nullptr && rank->getData())
    {
        ZKUILocIDBuilder::buildUIStringForLocID(rank->getData()->getStringToken(kTitleLocIDToken, ZKStringToken::sEmptyString),
                                                title);
    }
    layout.sendCommand("setKeeperRank", &mKeeperRank);
}

// The delta is passed beside the count and not added to it: 5 tokens available with a delta of 2
// sends (5, 2).
void QXGUIRankUpdater::sendTokenCountWithDelta(IZKGUILayout& layout, unsigned int delta)
{
    if (!mTokens)
    {
        return;
    }
    mTokens->at(0)->get<unsigned int>() = mEconomy.getTokenUnlocksAvailable();
    mTokens->at(1)->get<unsigned int>() = delta;
    layout.sendCommand("setTokenCount", &mTokens);
}

void QXGUIRankUpdater::sendAnimalLayoutData(IZKGUILayout& layout, ZKUnicodeString const& text)
{
    if (mCurrentFamily.empty())
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mFamilies.getFamilyData(mCurrentFamily);
    // A family without data still gets its banner, with an empty icon name. The icon is held by
    // value, so it does not depend on the map.
    ZKString const icon = data ? data->getPropertyConst<ZKString>(kIconNameToken, ZKString()) : ZKString();
    sendAnimalLayoutData(mCurrentFamily, icon, text, layout);
}

// Calls the four-argument overload directly, bypassing the current family test, so the text is
// sent with an empty family and icon even while a family is current.
void QXGUIRankUpdater::sendLayoutDataWithoutFamily(IZKGUILayout& layout, ZKUnicodeString const& text)
{
    sendAnimalLayoutData(ZKStringToken(), ZKString(), text, layout);
}

void QXGUIRankUpdater::sendAnimalLayoutData(ZKStringToken const& family, ZKString const& icon,
                                            ZKUnicodeString const& text, IZKGUILayout& layout)
{
    if (!mLayoutData)
    {
        return;
    }
    mLayoutData->at(0)->get<ZKStringToken>() = family;
    mLayoutData->at(1)->get<ZKString>() = icon;
    mLayoutData->at(2)->get<ZKUnicodeString>() = text;
    layout.sendCommand("setAnimalLayoutData", &mLayoutData);
}
