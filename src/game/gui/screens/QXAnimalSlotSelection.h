#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/IQXGUIAnimalGalleryDataFetcher.h"

class IZKInstanceDataManager;
class IZKPropertyMap;
class IZKURandom;
class QXAnimalSlot;
class QXAnimalSlots;
class ZKStringToken;

// The exhibit hub's choice of an animal for one slot: the options are the gallery's unlocked animals
// (the player's own first, oldest first); those held by other slots are skipped when cycling.
class QXAnimalSlotSelection
{
public:
    QXAnimalSlotSelection(QXAnimalSlots& slots, IQXGUIAnimalGalleryDataFetcher& gallery,
                          IZKInstanceDataManager& instances, IZKURandom const& random);

    // Takes the exhibit's options; an exhibit without a setting instance leaves them as they were.
    void initialize(ZKStringToken const& exhibit);
    void reset();
    // Null while the exhibit has no slots.
    QXAnimalSlot* getSlot() const;
    // An index beyond the slots changes nothing.
    void changeSlot(unsigned long index);
    // Each puts the chosen option into the current slot; nothing without a valid option.
    void selectPrevious();
    void selectNext();
    // Another option than the current one whenever there is one.
    void selectRandom();
    void remove();
    bool isSelectedOption(ZKURefCountedPtr<IZKPropertyMap> const& option) const;
    bool isNotInOtherSlot(ZKURefCountedPtr<IZKPropertyMap> const& option) const;

    unsigned long getCurrentOption() const { return mCurrentOption; }
    unsigned long getValidOptionCount() const { return mValidOptions; }
    IQXGUIAnimalGalleryDataFetcher::Animals const& getOptions() const { return mOptions; }

private:
    void changeSlotToCurrentOption();

    QXAnimalSlots& mSlots;
    IQXGUIAnimalGalleryDataFetcher& mGallery;
    IZKInstanceDataManager& mInstances;
    IZKURandom const& mRandom;
    unsigned long mCurrentSlot = 0;
    unsigned long mCurrentOption = 0;
    unsigned long mValidOptions = 0;
    IQXGUIAnimalGalleryDataFetcher::Animals mOptions;
};
