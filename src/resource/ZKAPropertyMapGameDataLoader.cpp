/*
 * Reads a property map from the block's stream and lets the serializable restore itself from it,
 * provided the block has the version the saver writes.
 */
#include "resource/ZKAPropertyMapGameDataLoader.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/ZKAPropertyMapGameDataSaver.h"

void ZKAPropertyMapGameDataLoader::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&,
                                        unsigned int fileVersion, unsigned int blockVersion)
{
    if (blockVersion != getVersion())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = mResourceSystem.loadMap(reader, kAllocBucketLoading);
    if (map)
    {
        mSerializable.loadFromPropertyMap(*map, fileVersion);
    }
}

unsigned int ZKAPropertyMapGameDataLoader::getVersion() const
{
    // Taken from the saver, so the accepted version moves together with the written one.
    return ZKAPropertyMapGameDataSaver::kCurrentVersion;
}
