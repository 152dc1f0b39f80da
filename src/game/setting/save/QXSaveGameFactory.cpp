/*
 * Ties each registered object to a loader and a saver for its block type. The compound loader is
 * registered once, ahead of the objects' loaders.
 */
#include "game/setting/save/QXSaveGameFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataSaver.h"

QXSaveGameFactory::QXSaveGameFactory(IZKAResourceSystem& resources) : mResources(resources)
{
    if (auto* compound = new (kAllocBucketGeneral) ZKACompoundGameDataLoader())
    {
        mLoaders.addLoader(compound);
    }
}

void QXSaveGameFactory::addSerializable(ZKSaveBlockIDType type, IZKPropertyMapSerializable& object)
{
    // Loader and saver share one type, so a written block finds its way back to the same object.
    if (auto* loader = new (kAllocBucketGeneral) ZKAPropertyMapGameDataLoader(type, object, mResources))
    {
        mLoaders.addLoader(loader);
    }
    if (auto* saver = new (kAllocBucketGeneral)
            ZKAPropertyMapGameDataSaver(type, object, mResources, kPropertyMapSerializationBinary))
    {
        mSaver.addSaver(saver);
    }
    // Only the address is kept, so the object must outlive its use through this list.
    mSerializables.push_back(&object);
}
