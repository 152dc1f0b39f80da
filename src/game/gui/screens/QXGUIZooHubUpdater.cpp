/*
 * Packs plain values into argument vectors and sends them to the layout as named commands. The
 * vectors are made once, in the constructor, and refilled for later calls; a call whose vector
 * could not be made sends nothing. The layout is held by reference, so it must outlive this
 * object.
 */
#include "game/gui/screens/QXGUIZooHubUpdater.h"

#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "property/value/ZKPropertyValue.h"
#include "ui/IZKGUILayout.h"

// The slot numbers and get types in the functions below follow these type lists, so a change to a
// list must be matched there.
QXGUIZooHubUpdater::QXGUIZooHubUpdater(IZKGUILayout& layout)
    : mLayout(layout), mContext(QXScreenArguments::make({kPropertyType_int})),
      mFamilyItem(QXScreenArguments::make({kPropertyType_stringtoken, kPropertyType_unicodestring,
                                           kPropertyType_bool, kPropertyType_int, kPropertyType_int,
                                           kPropertyType_int, kPropertyType_string,
                                           kPropertyType_unicodestring, kPropertyType_unicodestring})),
      mReward(QXScreenArguments::make({kPropertyType_unicodestring})),
      mZooData(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_UnsignedInt}))
{
}

void QXGUIZooHubUpdater::setContext(int context)
{
    if (mContext)
    {
        mContext->at(0)->get<int>() = context;
        mLayout.sendCommand("setContext", &mContext);
    }
}

void QXGUIZooHubUpdater::addAnimalFamily(FamilyItem const& item)
{
    if (!mFamilyItem)
    {
        return;
    }
    IZKPropertyVector& record = *mFamilyItem;
    record.at(0)->get<ZKStringToken>() = item.family;
    record.at(1)->get<ZKUnicodeString>() = item.buttonName;
    record.at(2)->get<bool>() = item.locked;
    record.at(3)->get<int>() = item.cost;
    // The numbering jumps from 3 to 6 because slots 4 and 5 are ints in the type list; the icon is
    // the string at 6.
    record.at(6)->get<ZKString>() = item.icon;
    record.at(7)->get<ZKUnicodeString>() = item.groupName;
    record.at(8)->get<ZKUnicodeString>() = item.rewardText;
    mLayout.sendCommand("addFamilyItem", &mFamilyItem);
}

void QXGUIZooHubUpdater::setRewardData(ZKUnicodeString const& rewardText)
{
    if (mReward)
    {
        mReward->at(0)->get<ZKUnicodeString>() = rewardText;
        mLayout.sendCommand("setRewardData", &mReward);
    }
}

void QXGUIZooHubUpdater::setZooData(ZKUnicodeString const& zooName, unsigned int slot)
{
    if (mZooData)
    {
        mZooData->at(0)->get<ZKUnicodeString>() = zooName;
        mZooData->at(1)->get<unsigned int>() = slot;
        mLayout.sendCommand("setZooData", &mZooData);
    }
}

void QXGUIZooHubUpdater::updateUI()
{
    // This command takes no arguments, so null goes in place of a vector.
    mLayout.sendCommand("updateUI", nullptr);
}
