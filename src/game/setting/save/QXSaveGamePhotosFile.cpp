/*
 * Writes one slot's photographs, drops them from memory and reads them back when the next setting
 * wants them. The photo system supplies the loaders and the saver, and its dirty state decides
 * whether a write happens. setSlot or registerSaveFile has to run before the other file
 * operations, because the file name is built there.
 */
#include "game/setting/save/QXSaveGamePhotosFile.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/setting/save/IQXPhotoSaveSystem.h"
#include "game/setting/save/QXSaveGameFileSerializer.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKAGameDataSerializer.h"

QXSaveGamePhotosFile::QXSaveGamePhotosFile(IZKAGameDataSerializer& serializer,
                                           QXSaveGameFileSerializer& files, IQXPhotoSaveSystem& photos)
    : mSerializer(serializer), mFiles(files), mPhotos(photos), mSaver(photos.getSaverCollection())
{
    mPhotos.registerPhotoLoaders(mLoaders);
}

void QXSaveGamePhotosFile::registerSaveFile(unsigned int slot)
{
    setSlot(slot);
    mSerializer.registerSaveFile(mFileName, kFileSize);
}

void QXSaveGamePhotosFile::setSlot(unsigned int slot)
{
    mFileName.printf(u"ZooPhot%d", static_cast<int>(slot));
}

bool QXSaveGamePhotosFile::load()
{
    unsigned int const version = mPhotos.getVersion();
    // The current version is also the minimum, so a file of a lower version never reaches the
    // photo loaders.
    mFiles.read(mSerializer, mFileName, kFileSize, version, mLoaders, version);
    return true;
}

bool QXSaveGamePhotosFile::saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap> settingMap)
{
    bool written = false;
    if (mPhotos.isDirty())
    {
        // The write replaces the whole file, so whatever the photo system still lacks has to be
        // read in first.
        if (mPhotos.requiresLoad())
        {
            load();
        }
        written = mFiles.write(mSerializer, mFileName, kFileSize, mPhotos.getVersion(), mSaver);
        if (!written)
        {
            return false;
        }
        // The gallery counts what the file now holds.
        mPhotos.prepareForSave();
    }
    // Unchanged photographs come here too: they leave memory without a write, and the result is
    // false.
    mPhotos.clear();
    if (settingMap && settingMap->getBool(kLoadPhotosToken, false))
    {
        load();
    }
    return written;
}

void QXSaveGamePhotosFile::clear()
{
    mFiles.clear(mSerializer, mFileName, kFileSize);
    mPhotos.clear();
}

unsigned int QXSaveGamePhotosFile::getDataSizeToBeSaved()
{
    return mPhotos.isDirty() ? kFileSize : 0;
}
