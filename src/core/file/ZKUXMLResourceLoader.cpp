#include "core/file/ZKUXMLResourceLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKUXMLResource.h"

ZKUXMLResourceLoader::ZKUXMLResourceLoader() : ZKUResourceLoader(kAllocBucketXML)
{
    addSupportedExtension(u"xml");
}

ZKURefCountedConstPtr<IZKUResource> ZKUXMLResourceLoader::load(ZKUResourceName const& name,
                                                               IZKUSynchronousFile& file,
                                                               IZKUResourceFactory& factory,
                                                               IZKUResourceManager const&,
                                                               eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKUXMLResource> const resource = factory.createTyped<ZKUXMLResource>(name, bucket);
    if (!resource || !resource->read(file))
    {
        return nullptr;
    }
    return resource;
}
