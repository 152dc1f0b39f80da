/*
 * Has the serializable fill a fresh property map, then writes that map to the block's stream in
 * the form chosen at construction.
 */
#include "resource/ZKAPropertyMapGameDataSaver.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKStreamWriter.h"

void ZKAPropertyMapGameDataSaver::save(IZKStreamWriter& writer)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketFrame));
    // Without a map, save writes nothing to the stream.
    if (!map)
    {
        return;
    }
    mSerializable.saveToPropertyMap(*map);
    mResourceSystem.saveMap(map, writer.getStream(), mForm);
}
