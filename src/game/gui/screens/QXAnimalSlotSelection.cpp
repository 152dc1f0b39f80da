/*
 * Cycles one slot through the animals the gallery offers. changeSlot() orders mOptions so that
 * those free for the slot fill the places below mValidOptions; the select methods move
 * mCurrentOption within that range and hand its GUID to the slot. initialize() replaces the list
 * but not the indices, so changeSlot() has to run after it before anything is selected.
 */
#include "game/gui/screens/QXAnimalSlotSelection.h"

#include "core/math/IZKURandom.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "game/gui/screens/QXAnimalSlot.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

namespace
{
// A missing option counts as GUID 0, the same value an empty slot holds.
unsigned int guidOf(ZKURefCountedPtr<IZKPropertyMap> const& option)
{
    return option ? option->getUnsignedInt(kGUIDToken, 0u) : 0u;
}
} // namespace

QXAnimalSlotSelection::QXAnimalSlotSelection(QXAnimalSlots& slots, IQXGUIAnimalGalleryDataFetcher& gallery,
                                             IZKInstanceDataManager& instances, IZKURandom const& random)
    : mSlots(slots), mGallery(gallery), mInstances(instances), mRandom(random)
{
}

void QXAnimalSlotSelection::initialize(ZKStringToken const& exhibit)
{
    if (!mInstances.getSettingInstanceData(ZKIdentifier(exhibit)))
    {
        return;
    }
    mGallery.getFilteredGalleryList(exhibit, ZKStringToken::sEmptyString, kFilterUnlocked, mOptions);
}

void QXAnimalSlotSelection::reset()
{
    mCurrentSlot = 0;
    mCurrentOption = 0;
    mValidOptions = 0;
    mOptions.clear();
}

QXAnimalSlot* QXAnimalSlotSelection::getSlot() const
{
    return mCurrentSlot < mSlots.getSlotCount() ? &mSlots.getSlotAt(mCurrentSlot) : nullptr;
}

// The options free for this slot come first, each group in gallery order; the current option is the slot's
// animal, or past the end when the slot holds none of them.
void QXAnimalSlotSelection::changeSlot(unsigned long index)
{
    if (index >= mSlots.getSlotCount())
    {
        return;
    }
    mCurrentSlot = index;
    // With options A, B, C, D and B held by another slot, the order becomes A, C, D, B and
    // mValidOptions is 3.
    auto const taken = std::stable_partition(mOptions.begin(), mOptions.end(),
                                             [this](auto const& option) { return isNotInOtherSlot(option); });
    mValidOptions = static_cast<unsigned long>(taken - mOptions.begin());
    mCurrentOption = 0;
    if (getSlot()->isEmpty())
    {
        return;
    }
    auto const selected = std::find_if(mOptions.begin(), mOptions.end(),
                                       [this](auto const& option) { return isSelectedOption(option); });
    mCurrentOption = static_cast<unsigned long>(selected - mOptions.begin());
}

void QXAnimalSlotSelection::selectPrevious()
{
    if (mValidOptions == 0)
    {
        return;
    }
    // With 3 valid options, 2 steps back to 1, while 0 and anything from 3 up go to 2. The check
    // for zero above keeps the unsigned subtraction from wrapping.
    mCurrentOption =
        mCurrentOption == 0 || mCurrentOption >= mValidOptions ? mValidOptions - 1 : mCurrentOption - 1;
    changeSlotToCurrentOption();
}

void QXAnimalSlotSelection::selectNext()
{
    if (mValidOptions == 0)
    {
        return;
    }
    mCurrentOption = mCurrentOption >= mValidOptions ? 0 : (mCurrentOption + 1) % mValidOptions;
    changeSlotToCurrentOption();
}

void QXAnimalSlotSelection::selectRandom()
{
    if (mValidOptions == 0)
    {
        return;
    }
    // There is no other valid option to avoid here, so the draw covers the whole range. Both draws
    // count on an upper bound that is itself excluded.
    if (mCurrentOption >= mValidOptions || mValidOptions == 1)
    {
        mCurrentOption =
            static_cast<unsigned long>(mRandom.getRandomInteger(0, static_cast<int>(mValidOptions)));
    }
    else
    {
        // Drawn among the others, so that a press always changes the animal.
        auto const drawn =
            static_cast<unsigned long>(mRandom.getRandomInteger(0, static_cast<int>(mValidOptions) - 1));
        // With 4 valid options and 1 current, the draw gives 0, 1 or 2: 0 stays, 1 becomes 2 and 2
        // becomes 3.
        mCurrentOption = drawn >= mCurrentOption ? drawn + 1 : drawn;
    }
    changeSlotToCurrentOption();
}

void QXAnimalSlotSelection::remove()
{
    if (QXAnimalSlot* const slot = getSlot())
    {
        slot->removeAnimal();
    }
    mCurrentOption = 0;
}

bool QXAnimalSlotSelection::isSelectedOption(ZKURefCountedPtr<IZKPropertyMap> const& option) const
{
    QXAnimalSlot const* const slot = getSlot();
    return slot != nullptr && guidOf(option) == slot->getID();
}

bool QXAnimalSlotSelection::isNotInOtherSlot(ZKURefCountedPtr<IZKPropertyMap> const& option) const
{
    unsigned int const guid = guidOf(option);
    for (unsigned long index = 0; index < mSlots.getSlotCount(); ++index)
    {
        // The current slot is left out of the comparison, so its own animal stays among the valid
        // options.
        if (index != mCurrentSlot && mSlots.getSlotAt(index).getID() == guid)
        {
            return false;
        }
    }
    return true;
}

void QXAnimalSlotSelection::changeSlotToCurrentOption()
{
    if (QXAnimalSlot* const slot = getSlot())
    {
        // Only the current slot changes, so the split made by changeSlot() still holds and the
        // next press needs no new one.
        slot->set(guidOf(mOptions[mCurrentOption]));
    }
}
