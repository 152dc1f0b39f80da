/*
 * Builds an exhibit's slots from resource data and seats its animals in them. initialize() goes
 * from the exhibit's instance to its setting description and on to the slot list; createSlots()
 * makes the slots and initializeAnimals() fills them by the index saved with each animal. The
 * slots refer to mCommon, so they depend on this object staying where it is.
 */
#include "game/gui/screens/QXAnimalSlots.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXNamedMapLoader.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

QXAnimalSlots::QXAnimalSlots(IZKUResourceManager& resources, IZKInstanceDataManager& instances,
                             QXUnlockDataHelper& unlocks, IZKNewManager& newItems, IZKErrorHandler& errors)
    : mResources(resources), mCommon{ZKStringToken(), instances, unlocks, newItems, errors}
{
}

void QXAnimalSlots::initialize(ZKStringToken const& exhibit)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const instance =
        mCommon.instances.getSettingInstanceData(ZKIdentifier(exhibit));
    if (!instance)
    {
        report("has no setting instance; the slots stay as they were", exhibit);
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const description =
        QXNamedMapLoader::load(mResources, (*instance)[kSettingToken]);
    if (!description)
    {
        report("names no setting description that loads; the slots stay as they were", exhibit);
        return;
    }
    // Both lookups have succeeded by now, so an exhibit that fails them leaves name, family and
    // slots untouched.
    createSlots(*description);
    // Slots kept from the previous exhibit also read this name, and so work on the new exhibit
    // from here on.
    mCommon.exhibit = exhibit;
    mFamily = description->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString);
    initializeAnimals(exhibit);
}

void QXAnimalSlots::createSlots(IZKPropertyMap const& description)
{
    ZKPropertyValue const& named = description[kAnimalSlotResourceToken];
    if (named.getBaseValue() == nullptr)
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const resource = QXNamedMapLoader::load(mResources, named);
    ZKURefCountedPtr<IZKPropertyVector> const list =
        resource ? resource->getPropertyVector(kAnimalSlotListToken, nullptr) : nullptr;
    if (!list)
    {
        mCommon.errors.report(
            "Animal slots: the slot list does not load or has no \"AnimalSlotList\"; the slots "
            "stay as they were.");
        return;
    }
    // The smaller number wins: a list of 8 with a maximum of 5 gives 5 slots. A description
    // without the maximum counts as 0 and gives none.
    unsigned long const count = std::min<unsigned long>(
        list->size(), description.getUnsignedInt(kSettingMaxAnimalSlotCountToken, 0u));
    // Cleared only once the new list is at hand, since the returns above promise to keep the old
    // slots. References handed out by getSlotAt() end here.
    mSlots.clear();
    mSlots.reserve(count);
    for (unsigned long index = 0; index < count; ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry =
            ZKAPropertyMapList::elementMap(*list->getTypeValuePair(index));
        ZKIdentifier const* const unlock =
            entry ? entry->getPropertyPointerConst<ZKIdentifier>(kUnlockableIDToken) : nullptr;
        // An entry without an unlockable still makes a slot, with a default identifier, so that
        // slot indices keep matching list positions.
        mSlots.emplace_back(mCommon, index, unlock != nullptr ? *unlock : ZKIdentifier());
    }
}

// The later of two animals naming one slot wins.
void QXAnimalSlots::initializeAnimals(ZKStringToken const& exhibit)
{
    // Slots kept from another exhibit may still hold its animals, so all are emptied before any is
    // filled.
    for (QXAnimalSlot& slot : mSlots)
    {
        slot.initialize(0);
    }
    ZKURefCountedPtr<IZKPropertyVector> const entities =
        mCommon.instances.getEntitiesForSettingInstance(exhibit);
    for (unsigned long index = 0; entities && index < entities->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const animal =
            ZKAPropertyMapList::elementMap(*entities->getTypeValuePair(index));
        unsigned int const* const slot =
            animal ? animal->getPropertyPointerConst<unsigned int>(kSlotIndexToken) : nullptr;
        // An animal without a slot index belongs to the exhibit but to no slot, which is not worth
        // a report.
        if (slot == nullptr)
        {
            continue;
        }
        unsigned int const guid = animal->getUnsignedInt(kGUIDToken, 0u);
        // The index comes from saved data, so it is checked before use: with 5 slots, 0 to 4 pass
        // and 5 is reported.
        if (*slot < mSlots.size())
        {
            mSlots[*slot].initialize(guid);
            continue;
        }
        ZKString text;
        text.printf("Animal slots: animal %u of %s names slot %d of %lu; it is in no slot.", guid,
                    exhibit.getStr().c_str(), static_cast<int>(*slot), mSlots.size());
        mCommon.errors.report(text.c_str());
    }
}

void QXAnimalSlots::report(char const* what, ZKStringToken const& exhibit) const
{
    ZKString text;
    text.printf("Animal slots: %s %s.", exhibit.getStr().c_str(), what);
    mCommon.errors.report(text.c_str());
}
