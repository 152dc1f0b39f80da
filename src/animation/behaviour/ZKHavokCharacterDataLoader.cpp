/*
 * Turns an opened character file into a resource: the constructor claims the "xml" extension, and
 * load has the factory make an empty resource that then fills itself from the file. A failure at
 * either step ends in null.
 */
#include "animation/behaviour/ZKHavokCharacterDataLoader.h"

#include "animation/behaviour/ZKHavokCharacterDataResource.h"
#include "core/file/IZKUResourceFactory.h"

ZKHavokCharacterDataLoader::ZKHavokCharacterDataLoader(IZKErrorHandler& errors)
    : ZKUResourceLoader(kAllocBucket), mErrors(errors)
{
    addSupportedExtension(u"xml");
}

ZKURefCountedConstPtr<IZKUResource> ZKHavokCharacterDataLoader::load(ZKUResourceName const& name,
                                                                     IZKUSynchronousFile& file,
                                                                     IZKUResourceFactory& factory,
                                                                     IZKUResourceManager const&,
                                                                     eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKHavokCharacterDataResource> const resource =
        factory.createTyped<ZKHavokCharacterDataResource>(name, bucket);
    // A half-made resource is not handed out; on failure the local pointer drops its reference on
    // return.
    if (!resource || !resource->loadFile(file, mErrors))
    {
        return nullptr;
    }
    return ZKURefCountedConstPtr<IZKUResource>(resource.get());
}
