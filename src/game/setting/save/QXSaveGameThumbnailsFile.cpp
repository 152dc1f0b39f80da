/*
 * Stores one slot's thumbnail textures and trims them for the setting that comes next. The map in
 * memory may hold only part of the thumbnails, so a save first reads the file, then writes the map
 * if it has changed, and trims last. As the file name is built in setSlot, a slot has to be set
 * before the other file operations.
 */
#include "game/setting/save/QXSaveGameThumbnailsFile.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKThumbnailManager.h"
#include "game/setting/save/QXSaveGameFileSerializer.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKAGameDataSerializer.h"
#include "resource/IZKASavableTextureMap.h"

QXSaveGameThumbnailsFile::QXSaveGameThumbnailsFile(IZKAGameDataSerializer& serializer,
                                                   QXSaveGameFileSerializer& files,
                                                   IZKASavableTextureMap& textures, IZKGameDataSaver& textureSaver,
                                                   IZKThumbnailManager& thumbnails)
    : mSerializer(serializer), mFiles(files), mTextures(textures), mThumbnails(thumbnails)
{
    // The saver and loaders are registered by address, so the caller's texture map and saver must
    // outlive this object.
    mSaver.addSaver(&textureSaver);
    mLoaders.addLoader(&mCompoundLoader);
    mLoaders.addLoader(&mTextures);
}

void QXSaveGameThumbnailsFile::registerSaveFile(unsigned int slot)
{
    setSlot(slot);
    mSerializer.registerSaveFile(mFileName, kFileSize);
}

void QXSaveGameThumbnailsFile::setSlot(unsigned int slot)
{
    mFileName.printf(u"ZooThmb%d", static_cast<int>(slot));
}

bool QXSaveGameThumbnailsFile::load()
{
    // Changed textures are not on storage yet, so only an unchanged map is emptied before the
    // read.
    if (!mTextures.isDirty())
    {
        mTextures.clear();
    }
    mFiles.read(mSerializer, mFileName, kFileSize, kFileVersion, mLoaders, 0);
    return true;
}

bool QXSaveGameThumbnailsFile::saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap> settingMap)
{
    // An unchanged subset is read as well, though nothing is written then, so that the trimming
    // below starts from the fuller set.
    if (mTextures.isSubset() || mTextures.isDirty())
    {
        mFiles.read(mSerializer, mFileName, kFileSize, kFileVersion, mLoaders, 0);
    }
    bool written = false;
    if (mTextures.isDirty())
    {
        mFiles.write(mSerializer, mFileName, kFileSize, kFileVersion, mSaver);
        written = true;
    }
    // Trimming has to follow the write: thumbnails removed earlier would be missing from the file.
    trimForNextSetting(settingMap.get());
    mThumbnails.prepareThumbnails();
    return written;
}

void QXSaveGameThumbnailsFile::trimForNextSetting(IZKPropertyMap const* settingMap)
{
    if (settingMap == nullptr)
    {
        return;
    }
    // The first match wins: exhibit, then family, then the non-gallery flag. A map with both a
    // family and that flag is restricted to the family, and a map with none of the three loses all
    // thumbnails. Without a map, as in a plain save, nothing is trimmed.
    if (settingMap->getBool(kFullyLoadInstanceDataForExhibitToken, false))
    {
        mThumbnails.restrictThumbnailsToInstance(settingMap->getStringToken(kInstanceNameToken, ZKStringToken()));
        return;
    }
    ZKStringToken const family = settingMap->getStringToken(kFullyLoadInstanceDataForFamilyToken, ZKStringToken());
    if (!family.empty())
    {
        mThumbnails.restrictThumbnailsToFamily(family);
    }
    else if (!settingMap->getBool(kFullyLoadNonGalleryInstanceDataToken, false))
    {
        mThumbnails.removeAllThumbnails();
    }
}

void QXSaveGameThumbnailsFile::clear()
{
    mFiles.clear(mSerializer, mFileName, kFileSize);
}
