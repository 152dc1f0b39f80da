#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/animal/QXAnimalGalleryFilterTypes.h"

class IZKGUILayout;
class IZKInstanceDataManager;
class IZKNewManager;
class IZKPropertyMap;
class IZKPropertyVector;
class QXAnimalCap;
class QXAnimalSlot;
class QXAnimalSlots;
class QXCurrentSettingData;
class QXGUIAnimalGalleryDataFetcher;
class QXNewAnimals;
class QXUnlockDataHelper;
class ZKIdentifier;
class ZKStringToken;
struct QXUnlockDisplayData;

// Sends the records the gallery and exhibit movies draw: one per gallery animal, per empty slot
// and per animal standing in an exhibit slot. Its argument vectors are made once and overwritten
// for each send, so every record reaches the movie whole.
class QXGUIAnimalExhibitSlotUpdater
{
public:
    struct Services
    {
        IZKInstanceDataManager& instances;
        QXGUIAnimalGalleryDataFetcher& gallery;
        IZKNewManager& newItems;
        QXNewAnimals& newAnimals;
        QXUnlockDataHelper& unlocks;
        QXCurrentSettingData const& currentSetting;
        QXAnimalSlots& slots;
        QXAnimalCap const& cap;
    };

    explicit QXGUIAnimalExhibitSlotUpdater(Services const& services);

    // The player's own animals of the family, its empty places, then its star animals.
    void updateGallerySlotDataInUI(IZKGUILayout& layout, ZKStringToken const& family, ZKStringToken const& exhibit,
                                   bool nursery);
    // One "addGalleryItem" per animal the filter lists.
    void updateGallerySlotDataInUI(IZKGUILayout& layout, ZKStringToken const& family, ZKStringToken const& exhibit,
                                   eAnimalGalleryFilterTypes type, bool nursery);
    // One "addEmptyGallerySlot" per animal the family may still have.
    void addEmptySlots(ZKStringToken const& family, IZKGUILayout& layout);
    void updateSelectedGalleryItemInUI(IZKGUILayout& layout, unsigned int const& guid);
    // The current setting's slots, read afresh.
    void updateCurrentExhibitSlotsInUI(IZKGUILayout& layout);
    void updateExhibitSlotsInUI(IZKGUILayout& layout);
    // "updateCurrentAnimalData": the slot's animal, or a record of empty values.
    void updateCurrentSlotInUI(IZKGUILayout& layout, QXAnimalSlot const& slot);
    void showFullSlot(IZKPropertyMap const& animal, IZKGUILayout& layout);
    void showEmptySlot(QXUnlockDisplayData const& unlock, ZKIdentifier const& unlockID, IZKGUILayout& layout);

private:
    void fillExhibitAnimal(IZKPropertyMap const* animal);
    // False when the animal is a locked star animal without a price, which is not shown.
    bool fillGalleryItem(IZKPropertyMap& animal, ZKStringToken const& exhibit, bool nursery);
    void fillStarUnlock(IZKPropertyMap& animal);
    void writeThumbnail(unsigned int guid, unsigned long element, IZKPropertyVector& record) const;

    Services mServices;
    ZKURefCountedPtr<IZKPropertyVector> mExhibitAnimal;
    ZKURefCountedPtr<IZKPropertyVector> mEmptySlot;
    ZKURefCountedPtr<IZKPropertyVector> mGalleryItem;
    ZKURefCountedPtr<IZKPropertyVector> mSelectedItem;
};
