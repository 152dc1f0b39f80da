/*
 * Turns an open file into a morph space in two stages: a serializer chosen by the master reads the
 * file into a property map, and the factory builds the space from that map. The map is needed only
 * during the call, while the space goes to the caller.
 */
#include "render/model/ZKRMorphSpaceLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "render/model/IZKRMorphSpace.h"

ZKRMorphSpaceLoader::ZKRMorphSpaceLoader(ZKUPropertyMapLoaderMaster const& master, IZKErrorHandler& errors)
    : ZKUResourceLoader(kAllocBucket), mMaster(master), mErrors(errors)
{
}

ZKURefCountedConstPtr<IZKUResource> ZKRMorphSpaceLoader::load(ZKUResourceName const& name,
                                                              IZKUSynchronousFile& file, IZKUResourceFactory&,
                                                              IZKUResourceManager const&, eAllocBucket) const
{
    // A file no serializer accepts leads to a null map, so it shares the report below with a file
    // that fails to read.
    IZKUPropertyMapLoadSerializer const* const loader = mMaster.getLoader(file);
    ZKURefCountedPtr<IZKPropertyMap> const map(
        loader != nullptr ? loader->loadMap(file, name, kAllocBucketFrame) : nullptr);
    if (!map)
    {
        ZKString text;
        text.convert(name.getStr().c_str());
        ZKString message;
        message.printf("Morph space \"%s\": the file is no property map that can be read.", text.c_str());
        mErrors.report(message.c_str());
        return nullptr;
    }
    // The temporary returned by create lives until the end of the statement, so the new pointer
    // takes its own reference before the first one is dropped.
    return ZKURefCountedConstPtr<IZKUResource>(mFactory.create(name, *map).get());
}
