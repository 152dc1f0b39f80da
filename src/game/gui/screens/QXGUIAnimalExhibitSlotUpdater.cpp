/*
 * Turns animals, slots and unlock states into flat argument vectors and sends them to a layout as
 * named commands. The constructor makes one vector for each kind of record, and the fill methods
 * overwrite its elements by index before the send, so a fill has to write all elements or the last
 * animal's values show through. The gallery path asks the fetcher for filtered animals and builds
 * one record for each; the exhibit path walks the slots and sends either the animal or the slot's
 * unlock state. Building a star animal's record also has a side effect: it moves a "new" mark from
 * the unlock to the animal.
 */
#include "game/gui/screens/QXGUIAnimalExhibitSlotUpdater.h"

#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/animal/QXNewAnimals.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXGUIThumbnailUtilities.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXAnimalSlot.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXGUIAnimalGalleryDataFetcher.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/QXCurrentSettingData.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "game/setting/economy/QXUnlockDisplayData.h"
#include "logic/progress/IZKNewManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKUILocIDBuilder.h"

namespace
{
// Where a gallery animal stands, as element 9 of its record.
enum eGalleryItemPlace
{
    kInGallery = 0,
    kInThisExhibit = 1,
    kElsewhere = 2
};

// T has to match the type the constructor lists for this index. For example, index 9 of the
// gallery record is an int, while 10 and 11 are unsigned.
template <class T> T& element(IZKPropertyVector& record, unsigned long index)
{
    return record.at(index)->get<T>();
}

// Does nothing when the vector could not be made. The command receives the address of the counted
// pointer, not of the vector itself.
void send(IZKGUILayout& layout, char const* function, ZKURefCountedPtr<IZKPropertyVector> const& record)
{
    if (record)
    {
        layout.sendCommand(function, &record);
    }
}
} // namespace

// The order of types in each list is the layout of that record, and the fill methods address it by
// bare index. Inserting a type in the middle shifts the later indexes, so the matching element
// calls have to change with it.
QXGUIAnimalExhibitSlotUpdater::QXGUIAnimalExhibitSlotUpdater(Services const& services)
    : mServices(services),
      mExhibitAnimal(QXScreenArguments::make({kPropertyType_string, kPropertyType_unicodestring, kPropertyType_int,
                                              kPropertyType_int, kPropertyType_bool})),
      mEmptySlot(QXScreenArguments::make({kPropertyType_unicodestring, kPropertyType_string, kPropertyType_bool,
                                          kPropertyType_bool, kPropertyType_unicodestring,
                                          kPropertyType_Identifier})),
      mGalleryItem(QXScreenArguments::make(
          {kPropertyType_unicodestring, kPropertyType_string, kPropertyType_string, kPropertyType_bool,
           kPropertyType_bool, kPropertyType_bool, kPropertyType_unicodestring, kPropertyType_int,
           kPropertyType_string, kPropertyType_int, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
           kPropertyType_bool})),
      mSelectedItem(QXScreenArguments::make({kPropertyType_UnsignedInt}))
{
}

// The layout receives the records in call order. With three animals of the player's own and two
// places left, it gets three "addGalleryItem", two "addEmptyGallerySlot", then one
// "addGalleryItem" for each star animal shown.
void QXGUIAnimalExhibitSlotUpdater::updateGallerySlotDataInUI(IZKGUILayout& layout, ZKStringToken const& family,
                                                              ZKStringToken const& exhibit, bool nursery)
{
    updateGallerySlotDataInUI(layout, family, exhibit, kFilterMine, nursery);
    addEmptySlots(family, layout);
    updateGallerySlotDataInUI(layout, family, exhibit, kFilterStar, nursery);
}

void QXGUIAnimalExhibitSlotUpdater::updateGallerySlotDataInUI(IZKGUILayout& layout, ZKStringToken const& family,
                                                              ZKStringToken const& exhibit,
                                                              eAnimalGalleryFilterTypes type, bool nursery)
{
    QXGUIAnimalGalleryDataFetcher::GalleryList lists;
    // Passing no exhibit description makes the family alone decide which animals are gathered. The
    // lists are fetched anew on each call, so the two passes of a full update each gather them
    // once.
    mServices.gallery.getFilteredGalleryList(family, nullptr, lists);
    QXGUIAnimalGalleryDataFetcher::Animals animals;
    mServices.gallery.makeSingleGalleryListAndApplyPlayerFilter(lists, type, animals);
    for (ZKURefCountedPtr<IZKPropertyMap> const& animal : animals)
    {
        // A refused animal leaves the shared record half written. That does no harm, because the
        // next animal that is sent overwrites all thirteen elements first.
        if (mGalleryItem && animal && fillGalleryItem(*animal, exhibit, nursery))
        {
            send(layout, "addGalleryItem", mGalleryItem);
        }
    }
}

void QXGUIAnimalExhibitSlotUpdater::addEmptySlots(ZKStringToken const& family, IZKGUILayout& layout)
{
    // A remaining count of zero or below sends nothing.
    for (int remaining = mServices.cap.getRemaining(family); remaining > 0; --remaining)
    {
        layout.sendCommand("addEmptyGallerySlot", nullptr);
    }
}

void QXGUIAnimalExhibitSlotUpdater::updateSelectedGalleryItemInUI(IZKGUILayout& layout, unsigned int const& guid)
{
    if (mSelectedItem)
    {
        // This is the same guid that fillGalleryItem puts into element 11 of the animal's record.
        element<unsigned int>(*mSelectedItem, 0) = guid;
        send(layout, "setFocusOnGalleryItem", mSelectedItem);
    }
}

void QXGUIAnimalExhibitSlotUpdater::updateCurrentExhibitSlotsInUI(IZKGUILayout& layout)
{
    // The slots are loaded for the current setting before they are drawn; updateExhibitSlotsInUI
    // on its own shows whatever they hold already.
    mServices.slots.initialize(mServices.currentSetting.getInstanceID().getToken());
    updateExhibitSlotsInUI(layout);
}

void QXGUIAnimalExhibitSlotUpdater::updateExhibitSlotsInUI(IZKGUILayout& layout)
{
    for (unsigned long index = 0; index < mServices.slots.getSlotCount(); ++index)
    {
        QXAnimalSlot const& slot = mServices.slots.getSlotAt(index);
        // A slot that is not empty but has no data is drawn as an empty slot, because the test
        // below looks at the map and not at isEmpty.
        ZKURefCountedPtr<IZKPropertyMap> const animal = slot.isEmpty() ? nullptr : slot.getData();
        if (animal)
        {
            showFullSlot(*animal, layout);
            continue;
        }
        // Declared inside the loop, so each slot starts with a fresh unlock state and takes over
        // nothing from the one before.
        QXUnlockDisplayData unlock;
        slot.getUnlockData(unlock);
        showEmptySlot(unlock, slot.getUnlockID(), layout);
    }
}

void QXGUIAnimalExhibitSlotUpdater::updateCurrentSlotInUI(IZKGUILayout& layout, QXAnimalSlot const& slot)
{
    ZKURefCountedPtr<IZKPropertyMap> const animal = slot.isEmpty() ? nullptr : slot.getData();
    // A null animal is passed on purpose: it makes the record blank, so the previous slot's animal
    // does not stay in it.
    fillExhibitAnimal(animal.get());
    send(layout, "updateCurrentAnimalData", mExhibitAnimal);
}

void QXGUIAnimalExhibitSlotUpdater::showFullSlot(IZKPropertyMap const& animal, IZKGUILayout& layout)
{
    fillExhibitAnimal(&animal);
    send(layout, "addExhibitAnimal", mExhibitAnimal);
}

void QXGUIAnimalExhibitSlotUpdater::showEmptySlot(QXUnlockDisplayData const& unlock, ZKIdentifier const& unlockID,
                                                  IZKGUILayout& layout)
{
    if (!mEmptySlot)
    {
        return;
    }
    // The localized text is written straight into element 0 of the record.
    ZKUILocIDBuilder::buildUIStringForLocID(ZKStringToken("UI_EMPTY_SLOT"), element<ZKUnicodeString>(*mEmptySlot, 0));
    element<ZKString>(*mEmptySlot, 1) = "";
    element<bool>(*mEmptySlot, 2) = unlock.isNew;
    element<bool>(*mEmptySlot, 3) = unlock.locked;
    element<ZKUnicodeString>(*mEmptySlot, 4) = unlock.requirementText;
    element<ZKIdentifier>(*mEmptySlot, 5) = unlockID;
    send(layout, "addEmptySlot", mEmptySlot);
}

// Without an animal every element gets its empty value.
void QXGUIAnimalExhibitSlotUpdater::fillExhibitAnimal(IZKPropertyMap const* animal)
{
    if (!mExhibitAnimal)
    {
        return;
    }
    static ZKUnicodeString const sNoName;
    // Without an animal the guid is 0, and that 0 is used both for the thumbnail request and for
    // element 3.
    unsigned int const guid = animal != nullptr ? animal->getUnsignedInt(kGUIDToken, 0u) : 0u;
    writeThumbnail(guid, 0, *mExhibitAnimal);
    element<ZKUnicodeString>(*mExhibitAnimal, 1) =
        animal != nullptr ? animal->getUnicodeString(kAnimalDisplayNameToken, sNoName) : sNoName;
    element<int>(*mExhibitAnimal, 2) = animal != nullptr ? animal->getInt(kHeartsTotalToken, 0) : 0;
    // This record carries the guid as an int, so it is converted here; the gallery record keeps it
    // unsigned.
    element<int>(*mExhibitAnimal, 3) = static_cast<int>(guid);
    element<bool>(*mExhibitAnimal, 4) = animal != nullptr && animal->getBool(kIsStarAnimalToken, false);
}

// Needs mGalleryItem to exist, which the caller checks. Returns true only after all elements from
// 0 to 12 have been written for this animal.
bool QXGUIAnimalExhibitSlotUpdater::fillGalleryItem(IZKPropertyMap& animal, ZKStringToken const& exhibit,
                                                    bool nursery)
{
    static ZKUnicodeString const sNoName;
    IZKPropertyVector& record = *mGalleryItem;
    unsigned int const guid = animal.getUnsignedInt(kGUIDToken, 0u);
    bool const star = animal.getBool(kIsStarAnimalToken, false);
    writeThumbnail(guid, 1, record);
    element<bool>(record, 5) = star;
    if (star)
    {
        // Runs before the new flag is read for element 4, so a mark it passes to the animal can
        // already show in this record. It also sets elements 0, 3 and 10, which the next test
        // reads.
        fillStarUnlock(animal);
        // Locked with cost 0 is left out; locked with cost 5 is listed, and so is an unlocked
        // animal with cost 0.
        if (element<bool>(record, 3) && element<unsigned int>(record, 10) == 0)
        {
            return false;
        }
    }
    else
    {
        // An ordinary animal has no unlock, but the record may still hold the text, lock and cost
        // of the star animal before it, so they are reset.
        element<ZKUnicodeString>(record, 0) = sNoName;
        element<bool>(record, 3) = false;
        element<unsigned int>(record, 10) = 0;
    }
    element<ZKString>(record, 2) = "";
    element<bool>(record, 4) = QXNewAnimals::isNew(animal);
    element<ZKUnicodeString>(record, 6) = animal.getUnicodeString(kAnimalDisplayNameToken, sNoName);
    element<int>(record, 7) = animal.getInt(kHeartsTotalToken, 0);
    element<ZKString>(record, 8) = "";
    // The repository is tested first, then the exhibit being filled; any other place counts as
    // elsewhere.
    ZKStringToken const place = mServices.instances.getSettingIDForInstanceByGUID(guid);
    int const where = place == QXInstanceDataManager::getGalleryRepositoryInstanceID() ? kInGallery
                      : place == exhibit                                                ? kInThisExhibit
                                                                                        : kElsewhere;
    element<int>(record, 9) = where;
    element<unsigned int>(record, 11) = guid;
    // True for an animal already in this exhibit and, in a nursery, for any animal that is not a
    // baby. An adult in the gallery gives true with nursery set and false without it; a baby
    // standing elsewhere gives false in both cases.
    element<bool>(record, 12) =
        (nursery && !QXGUIAnimalGalleryDataFetcher::isBaby(animal)) || where == kInThisExhibit;
    return true;
}

// A star animal whose unlock just became new stays new as an animal; its unlock stops being new.
void QXGUIAnimalExhibitSlotUpdater::fillStarUnlock(IZKPropertyMap& animal)
{
    // An animal without an unlock ID is looked up with a default-constructed one.
    ZKIdentifier const* const named = animal.getPropertyPointerConst<ZKIdentifier>(kUnlockableIDToken);
    ZKIdentifier const unlockID = named != nullptr ? *named : ZKIdentifier();
    QXUnlockDisplayData unlock;
    mServices.unlocks.getUnlockData(unlockID, unlock);
    // Disabling the unlock's mark after passing it on keeps a later pass from adding the animal
    // again for the same unlock.
    if (unlock.isNew)
    {
        mServices.newAnimals.addNew(animal);
        mServices.newItems.disableNew(unlockID);
    }
    element<ZKUnicodeString>(*mGalleryItem, 0) = unlock.requirementText;
    element<bool>(*mGalleryItem, 3) = unlock.locked;
    element<unsigned int>(*mGalleryItem, 10) = unlock.cost;
}

// The record's element is cleared first: the loader leaves it as it was for an animal without one.
void QXGUIAnimalExhibitSlotUpdater::writeThumbnail(unsigned int guid, unsigned long index,
                                                   IZKPropertyVector& record) const
{
    // The index differs by record: 0 in the exhibit record, 1 in the gallery record. The reference
    // is bound to the element, so the loader writes directly into it.
    ZKString& reference = element<ZKString>(record, index);
    reference = "";
    QXGUIThumbnailUtilities::createGUIReferenceForAnimalThumbnail(mServices.instances, guid, reference);
}
