/*
 * Keeps the zoo data, photographs, thumbnails and index on one current slot and orders the work
 * between them. setSaveSlot picks the slot and tells the file objects, after which load, save and
 * clear act on it without naming it. Photographs are optional, so mpPhotos is tested before each
 * use.
 */
#include "game/setting/save/QXSaveGameManager.h"

#include "core/platform/ResetShutdownHandler.h"
#include "game/setting/save/IQXSaveGameFile.h"
#include "game/setting/save/IQXSaveGameIndex.h"
#include "property/value/IZKPropertyMap.h"

QXSaveGameManager::QXSaveGameManager(unsigned int slotCount, IQXSaveGameIndex& index, IQXSaveGameFile& zooData,
                                     IQXSaveGameFile* photos, IQXSaveGameFile& thumbnails)
    : mSlotCount(slotCount), mIndex(index), mZooData(zooData), mpPhotos(photos), mThumbnails(thumbnails)
{
    for (unsigned int slot = 0; slot < mSlotCount; ++slot)
    {
        mZooData.registerSaveFile(slot);
        if (mpPhotos != nullptr)
        {
            mpPhotos->registerSaveFile(slot);
        }
        mThumbnails.registerSaveFile(slot);
    }
    // Registering a photographs or thumbnails file also switches that object to the slot. After
    // three slots they would stand on slot 2, so they are brought back to the first one here.
    setSaveSlot(0);
}

bool QXSaveGameManager::load()
{
    if (!mZooData.load())
    {
        return false;
    }
    mThumbnails.load();
    return true;
}

bool QXSaveGameManager::wouldNextSaveBeOneMegabyte(eSaveType type) const
{
    unsigned int const pictures =
        mThumbnails.getDataSizeToBeSaved() + (mpPhotos != nullptr ? mpPhotos->getDataSizeToBeSaved() : 0);
    if (type != kSaveAll && pictures == 0)
    {
        return false;
    }
    // With changed photographs (0xE0000) and the index (0x4000), the answer turns true once the
    // zoo data needs more than 0x1C000 bytes.
    return pictures + mIndex.getDataSizeToBeSaved() + mZooData.getDataSizeToBeSaved() > kOneMegabyte;
}

void QXSaveGameManager::saveAndPrepareForNextSetting(eSaveType type, ZKURefCountedConstPtr<IZKPropertyMap> settingMap)
{
    // Both results are taken before they are combined. Called inside the condition below, the
    // photographs would be skipped whenever the thumbnails had written or the save was a full one.
    bool const thumbnailsWritten = mThumbnails.saveAndPrepareForNextSetting(settingMap);
    bool const photosWritten = mpPhotos != nullptr && mpPhotos->saveAndPrepareForNextSetting(settingMap);
    // The index describes the slot only once its zoo data is on storage.
    mLastSaveWritten = (type == kSaveAll || thumbnailsWritten || photosWritten) &&
                       mZooData.saveAndPrepareForNextSetting(settingMap) && mIndex.saveGame(mSlot);
    ResetShutdownHandler::saveDone();
}

void QXSaveGameManager::clear()
{
    mIndex.deleteGame(mSlot);
    mZooData.clear();
    if (mpPhotos != nullptr)
    {
        mpPhotos->clear();
    }
    mThumbnails.clear();
}

void QXSaveGameManager::setSaveSlot(unsigned int slot)
{
    // The files get mSlot rather than the argument, so a slot out of range moves them and the
    // index to slot 0 together.
    mSlot = slot < mSlotCount ? slot : 0;
    mZooData.setSlot(mSlot);
    if (mpPhotos != nullptr)
    {
        mpPhotos->setSlot(mSlot);
    }
    mThumbnails.setSlot(mSlot);
}

bool QXSaveGameManager::slotIsEmpty() const
{
    return !mIndex.gameExists(mSlot);
}
