/*
 * Keeps one slot's animal GUID in step with the instance data: an animal put in or taken out has
 * its instance moved between settings first, and the GUID changes after. set() leaves the emptying
 * to removeAnimal() and finds the arrived animal through getData(). Exhibit and managers are
 * shared by reference, so a new exhibit name in Common applies to each slot at once.
 */
#include "game/gui/screens/QXAnimalSlot.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "game/setting/economy/QXUnlockDisplayData.h"
#include "logic/progress/IZKNewManager.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
bool isLockedNow(QXUnlockDataHelper const& unlocks, ZKIdentifier const& id)
{
    QXUnlockDisplayData data;
    unlocks.getUnlockData(id, data);
    return data.locked;
}
} // namespace

// mLocked is a snapshot: a later unlock shows in getUnlockData(), but not in isLocked() of this
// slot.
QXAnimalSlot::QXAnimalSlot(Common& common, unsigned long index, ZKIdentifier const& unlockID)
    : mIndex(index), mUnlockID(unlockID), mLocked(isLockedNow(common.unlocks, unlockID)), mCommon(common)
{
}

ZKURefCountedPtr<IZKPropertyMap> QXAnimalSlot::getData() const
{
    return mCommon.instances.getEntityInstanceByGUID(mCommon.exhibit, mAnimal);
}

void QXAnimalSlot::getUnlockData(QXUnlockDisplayData& data) const
{
    mCommon.unlocks.getUnlockData(mUnlockID, data);
}

void QXAnimalSlot::removeAnimal()
{
    if (isEmpty())
    {
        return;
    }
    mCommon.instances.moveEntityInstance(mCommon.exhibit,
                                         QXInstanceDataManager::getGalleryRepositoryInstanceID(), mAnimal);
    mAnimal = 0;
}

void QXAnimalSlot::set(unsigned int guid)
{
    if (guid == mAnimal)
    {
        return;
    }
    ZKStringToken const from = mCommon.instances.getSettingIDForInstanceByGUID(guid);
    if (from == mCommon.exhibit)
    {
        return;
    }
    if (from.empty())
    {
        ZKString text;
        text.printf("Animal slots: no animal %u to put into slot %lu of %s.", guid, mIndex,
                    mCommon.exhibit.getStr().c_str());
        mCommon.errors.report(text.c_str());
        return;
    }
    // The old animal leaves first, because removeAnimal() works on mAnimal, which is overwritten
    // below.
    removeAnimal();
    mCommon.instances.moveEntityInstance(from, mCommon.exhibit, guid);
    mAnimal = guid;
    // Found only after the move and the new GUID. The index stored here is what QXAnimalSlots
    // reads to seat the animal again.
    if (ZKURefCountedPtr<IZKPropertyMap> const data = getData())
    {
        data->setProperty(kSlotIndexToken, static_cast<unsigned int>(mIndex), kAllocBucketGeneral);
        data->setProperty(kAnimalNewlyAddedToExhibitToken, true, kAllocBucketGeneral);
    }
    mCommon.newItems.disableNew(mUnlockID);
}
