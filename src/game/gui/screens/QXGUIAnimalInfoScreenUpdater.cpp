/*
 * Turns an animal's property map into commands for the info layout. Callers open the layout first,
 * then send the animal, and may then add the import result; mpLayout is set on opening and cleared
 * on closing, and it gates both later steps. The argument records are built once and overwritten
 * for each send. Favourites take a longer path: the animal stores group ids, which are looked up
 * in the family's inventory categories, and each item found is sent together with its unlock
 * state.
 */
#include "game/gui/screens/QXGUIAnimalInfoScreenUpdater.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/economy/QXEconomyDataParser.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "game/setting/economy/QXUnlockDisplayData.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUILocIDBuilder.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kAllocBucketInfoScreen = static_cast<eAllocBucket>(64);

ZKStringToken const& infoScreenLayoutName()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // sources are set up.
    static ZKStringToken const sName("AnimalInfoScreen");
    return sName;
}
} // namespace

// The type lists fix the layout of each record. The index and type in every element call further
// down must agree with them: slot 3 of mAnimalInfo, for example, is an unsigned int. Change both
// together.
QXGUIAnimalInfoScreenUpdater::QXGUIAnimalInfoScreenUpdater(IZKUMessageHandler& bus, Services const& services)
    : QXGUIListenerBase(bus), mServices(services), mContext(QXScreenArguments::make({kPropertyType_int})),
      mAnimalInfo(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_UnsignedInt,
                                           kPropertyType_unicodestring, kPropertyType_UnsignedInt})),
      mStarAnimal(QXScreenArguments::make({kPropertyType_bool})),
      mFavorite(QXScreenArguments::make({kPropertyType_string, kPropertyType_unicodestring,
                                         kPropertyType_string, kPropertyType_string, kPropertyType_bool,
                                         kPropertyType_unicodestring, kPropertyType_int, kPropertyType_bool}))
{
}

void QXGUIAnimalInfoScreenUpdater::setAnimalInfoScreenVisibleState(bool visible)
{
    getMessageHandler().dispatchMessage(
        ZKGUIMessage(visible ? ZKUIMessageVals::OpenGUI : ZKUIMessageVals::CloseGUI, infoScreenLayoutName()));
    if (visible)
    {
        // Looked up after OpenGUI has been dispatched. If no layout is found the pointer stays
        // null, isOpen reports false and updates do nothing.
        mpLayout = mServices.gui.findUILayoutByName(infoScreenLayoutName());
        handleActivate();
        return;
    }
    handleDeactivate();
    // Cleared after deactivation, so later updates are ignored instead of reaching a closed
    // layout.
    mpLayout = nullptr;
}

void QXGUIAnimalInfoScreenUpdater::updateAnimalInfoScreen(IZKPropertyMap const& animal,
                                                          ZKStringToken const& place,
                                                          eInfoScreenEntryContext const& context)
{
    if (mpLayout == nullptr)
    {
        return;
    }
    static ZKUnicodeString const sEmpty;
    if (mContext)
    {
        // The enum's number itself goes to the layout, so the editor arrives as 4; renumbering the
        // enum would change what the layout receives.
        QXScreenArguments::element<int>(*mContext, 0) = context;
        QXScreenArguments::send(*mpLayout, "setContext", mContext);
    }
    // Slots 0 to 3 hold name, hearts, backstory and personality needs. A property the animal lacks
    // is sent as empty text or 0, which also overwrites what the previous animal left in the
    // record.
    if (mAnimalInfo)
    {
        QXScreenArguments::element<ZKUnicodeString>(*mAnimalInfo, 0) =
            animal.getUnicodeString(kAnimalDisplayNameToken, sEmpty);
        QXScreenArguments::element<unsigned int>(*mAnimalInfo, 1) =
            animal.getUnsignedInt(kHeartsTotalToken, 0u);
        QXScreenArguments::element<ZKUnicodeString>(*mAnimalInfo, 2) =
            animal.getUnicodeString(kAnimalDisplayBackstoryToken, sEmpty);
        QXScreenArguments::element<unsigned int>(*mAnimalInfo, 3) =
            animal.getUnsignedInt(kPersonalityNeedsToken, 0u);
        QXScreenArguments::send(*mpLayout, "setAnimalInfo", mAnimalInfo);
    }
    if (mStarAnimal)
    {
        QXScreenArguments::element<bool>(*mStarAnimal, 0) = animal.getBool(kIsStarAnimalToken, false);
        QXScreenArguments::send(*mpLayout, "setStarAnimal", mStarAnimal);
    }
    setAnimalFavorites(animal, *mpLayout);
    // For the exhibit and browse contexts the caller's place names the banner. For the editor,
    // context 4, the place argument is ignored and the viewing pen's exhibit is used.
    bool const ownPlace = context == kInfoContextExhibit || context == kInfoContextBrowse;
    ZKStringToken const& banner = ownPlace ? place : mServices.pen.getExhibitInstance();
    mServices.ranks.sendAnimalLayoutData(*mpLayout, mServices.instances.getSettingDisplayName(banner));
    // Sent last, after all the data for this animal.
    mpLayout->sendCommand("updateUI", nullptr);
}

void QXGUIAnimalInfoScreenUpdater::showImportResult()
{
    // The result is dropped while the layout is closed, so callers open the screen before
    // reporting an import.
    if (mpLayout != nullptr)
    {
        mpLayout->sendCommand("importSucceeded", nullptr);
    }
}

// Walks the favourites in their stored order and searches all categories for each. With two
// discovered favourites, one found in a single category and the other in two, three "addFavorite"
// commands are sent. The search deliberately has no stop at the first hit.
void QXGUIAnimalInfoScreenUpdater::setAnimalFavorites(IZKPropertyMap const& animal, IZKGUILayout& layout)
{
    ZKStringToken const family = animal.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString);
    if (family.empty())
    {
        return;
    }
    QXAnimalGameData::MapList categories;
    mServices.animals.getFamilyEconomyInventoryDataList(family, categories);
    ZKURefCountedPtr<IZKPropertyVector> const favorites =
        animal.getPropertyVector(kFavoritesListToken, nullptr);
    // The null check sits in the loop condition, so an animal without a favourites list sends
    // none.
    for (unsigned long index = 0; favorites && index < favorites->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const favorite =
            ZKAPropertyMapList::elementMap(*favorites->getTypeValuePair(index));
        // A favourite without the discovered flag counts as undiscovered and is kept from the
        // player.
        if (!favorite || !favorite->getBool(kFavoriteDiscoveredToken, false))
        {
            continue;
        }
        ZKIdentifier const& group =
            favorite->getPropertyConst<ZKIdentifier>(kFavoriteObjectToken, ZKIdentifier::sInvalidIdentifier);
        if (!group.isValid())
        {
            continue;
        }
        for (ZKURefCountedPtr<IZKPropertyMap> const& category : categories)
        {
            ZKURefCountedPtr<IZKPropertyMap> const item =
                category ? mServices.economy.searchAllCategoriesForEntityByGroupID(*category, group)
                         : nullptr;
            // An item missing from this category is no error; the remaining categories are still
            // searched.
            if (item)
            {
                sendFavorite(*item, layout);
            }
        }
    }
}

// Fills all eight slots of the shared record for every item, because a slot left out would still
// hold the previous favourite's value.
void QXGUIAnimalInfoScreenUpdater::sendFavorite(IZKPropertyMap const& item, IZKGUILayout& layout)
{
    if (!mFavorite)
    {
        return;
    }
    static ZKString const sNone;
    QXUnlockDisplayData unlock;
    // An item without an unlockable id is looked up with the invalid identifier, not skipped, so
    // it still reaches the list.
    mServices.unlocks.getUnlockData(
        item.getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier), unlock);
    IZKPropertyVector& record = *mFavorite;
    QXScreenArguments::element<ZKString>(record, 0) = item.getString(kPlayerInventoryItemIconToken, sNone);
    // Emptied before the builder receives the same slot by reference, so an earlier item's title
    // cannot remain if nothing is written.
    QXScreenArguments::element<ZKUnicodeString>(record, 1) = ZKUnicodeString();
    ZKUILocIDBuilder::buildUIStringForLocID(
        item.getStringToken(kTitleLocIDToken, ZKStringToken::sEmptyString),
        QXScreenArguments::element<ZKUnicodeString>(record, 1));
    QXScreenArguments::element<ZKString>(record, 2) =
        item.getString(kPlayerInventoryItemTemplateToken, sNone);
    // Slots 3 and 6 get the same constants for every item; the others come from the item or its
    // unlock data.
    QXScreenArguments::element<ZKString>(record, 3) = sNone;
    QXScreenArguments::element<bool>(record, 4) = unlock.locked;
    QXScreenArguments::element<ZKUnicodeString>(record, 5) = unlock.requirementText;
    QXScreenArguments::element<int>(record, 6) = 0;
    QXScreenArguments::element<bool>(record, 7) = unlock.isNew;
    QXScreenArguments::send(layout, "addFavorite", mFavorite);
}

void QXGUIAnimalInfoScreenUpdater::handleChangeBackstoryMessage(IZKPropertyMap& animal,
                                                                ZKUMessage const& message)
{
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = carrier != nullptr ? carrier->getVal() : nullptr;
    ZKUnicodeString const* const text =
        map ? map->getPropertyPointerConst<ZKUnicodeString>(kUnicodeStringValueToken) : nullptr;
    // A message without text leaves the backstory alone, whereas a text that is present but empty
    // replaces it. Only the map changes here; nothing is sent to the layout.
    if (text != nullptr)
    {
        animal.setProperty(kAnimalDisplayBackstoryToken, *text, kAllocBucketInfoScreen);
    }
}
