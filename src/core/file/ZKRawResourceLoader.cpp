/*
 * Has the factory create the resource, then fills it from the open file.
 */
#include "core/file/ZKRawResourceLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKRawResource.h"

ZKURefCountedConstPtr<IZKUResource>
ZKRawResourceLoader::load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                          IZKUResourceFactory& factory, IZKUResourceManager const&, eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKRawResource> const resource = factory.createTyped<ZKRawResource>(name, bucket);
    if (!resource || !resource->load(file, bucket))
    {
        // The local pointer's reference ends here, so a partly read resource is not handed out.
        return nullptr;
    }
    return resource;
}
