#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "game/gui/screens/QXAnimalSlot.h"

#include <vector>

class IZKErrorHandler;
class IZKInstanceDataManager;
class IZKNewManager;
class IZKPropertyMap;
class IZKUResourceManager;
class QXUnlockDataHelper;

// The animal slots of one exhibit at a time: as many as its slot list names, up to its description's
// "SettingMaxAnimalSlotCount", filled from the "SlotIndex" of the exhibit's animals. Instance data
// comes from flash storage, so what does not fit is reported and left out.
class QXAnimalSlots
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    using Slots = std::vector<QXAnimalSlot, ZKAllocator<QXAnimalSlot, kAllocBucket>>;

    QXAnimalSlots(IZKUResourceManager& resources, IZKInstanceDataManager& instances,
                  QXUnlockDataHelper& unlocks, IZKNewManager& newItems, IZKErrorHandler& errors);
    QXAnimalSlots(QXAnimalSlots const&) = delete;
    QXAnimalSlots& operator=(QXAnimalSlots const&) = delete;

    // Builds the exhibit's slots and fills them. Without the exhibit's instance or its description
    // nothing changes; without a loadable slot list the previous slots stay, filled from this
    // exhibit. Each of these is reported.
    void initialize(ZKStringToken const& exhibit);
    unsigned long getSlotCount() const { return mSlots.size(); }
    // index below the count.
    QXAnimalSlot& getSlotAt(unsigned long index) { return mSlots[index]; }
    QXAnimalSlot const& getSlotAt(unsigned long index) const { return mSlots[index]; }
    ZKStringToken const& getFamily() const { return mFamily; }

private:
    void createSlots(IZKPropertyMap const& description);
    void initializeAnimals(ZKStringToken const& exhibit);
    void report(char const* what, ZKStringToken const& exhibit) const;

    IZKUResourceManager& mResources;
    QXAnimalSlot::Common mCommon;
    ZKStringToken mFamily;
    Slots mSlots;
};
