/*
 * Loads and saves a slot's zoo data by joining the factory's loaders and savers to the block
 * reader and writer. A slot must be set first, because every storage call uses the file name built
 * from it. Loading ends either with all blocks read or with the registered objects reset.
 */
#include "game/setting/save/QXSaveGameDataFile.h"

#include "game/setting/save/QXSaveGameData.h"
#include "game/setting/save/QXSaveGameFactory.h"
#include "game/setting/save/QXSaveGameFileSerializer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKAGameDataSerializer.h"

QXSaveGameDataFile::QXSaveGameDataFile(IZKAGameDataSerializer& serializer, QXSaveGameFileSerializer& files,
                                       QXSaveGameFactory& factory)
    : mSerializer(serializer), mFiles(files), mFactory(factory)
{
}

void QXSaveGameDataFile::registerSaveFile(unsigned int slot)
{
    // The name must be built before it is registered.
    setSlot(slot);
    mSerializer.registerSaveFile(mFileName, kFileSize);
}

void QXSaveGameDataFile::setSlot(unsigned int slot)
{
    mFileName.printf(u"ZooInfo%d", static_cast<int>(slot));
}

bool QXSaveGameDataFile::load()
{
    QXSaveGameData data(kFileSize);
    // The order matters: a failed allocation leaves a buffer of size 0, loadData must fill the
    // buffer before hasData inspects it, and blocks are read only when one is present.
    if (data.getDataBufferSize() == kFileSize && mSerializer.loadData(mFileName, data) && data.hasData() &&
        mFiles.readBlocks(data, mFileName, 1, mFactory.getLoaderRegistry(), 0, false) ==
            IQXSaveGameFileSerializer::kReadLoaded)
    {
        return true;
    }
    // A read that fails midway may already have changed some objects, so all of them are reset.
    resetObjects();
    return false;
}

bool QXSaveGameDataFile::saveAndPrepareForNextSetting(ZKURefCountedConstPtr<IZKPropertyMap>)
{
    return mFiles.write(mSerializer, mFileName, kFileSize, kFileVersion, mFactory.getSaver());
}

void QXSaveGameDataFile::clear()
{
    mFiles.clear(mSerializer, mFileName, kFileSize);
}

void QXSaveGameDataFile::resetObjects()
{
    ZKURefCountedPtr<IZKPropertyMap> const empty(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (!empty)
    {
        return;
    }
    for (IZKPropertyMapSerializable* object : mFactory.getSerializableList())
    {
        // An empty map holds no values, which makes each object fall back to its defaults.
        object->loadFromPropertyMap(*empty, 0);
    }
}
