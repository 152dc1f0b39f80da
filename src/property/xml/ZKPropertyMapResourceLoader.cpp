/*
 * Connects property maps to the resource system. load wraps the result of loadMap in a counted
 * pointer, and loadMap leaves the choice of file form to the loader master, which decides from the
 * opened file and not from the extension.
 */
#include "property/xml/ZKPropertyMapResourceLoader.h"

#include "property/binary/IZKUPropertyMapLoadSerializer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"

ZKPropertyMapResourceLoader::ZKPropertyMapResourceLoader(ZKUPropertyMapLoaderMaster const& master,
                                                         eAllocBucket bucket)
    : ZKUResourceLoader(bucket), mMaster(master)
{
    addSupportedExtension(u"pmp");
    addSupportedExtension(u"dsc");
}

ZKURefCountedConstPtr<IZKUResource>
ZKPropertyMapResourceLoader::load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                  IZKUResourceFactory&, IZKUResourceManager const&, eAllocBucket bucket) const
{
    // The counted pointer takes the first reference to the new map; a null map becomes an empty
    // pointer, which is how failure is told.
    return ZKURefCountedConstPtr<IZKUResource>(loadMap(name, file, bucket));
}

IZKPropertyMap* ZKPropertyMapResourceLoader::loadMap(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                                     eAllocBucket bucket) const
{
    IZKUPropertyMapLoadSerializer const* const loader = mMaster.getLoader(file);
    return loader != nullptr ? loader->loadMap(file, name, bucket) : nullptr;
}
