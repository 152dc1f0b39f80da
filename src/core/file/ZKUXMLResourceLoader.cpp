/*
 * Turns an opened XML file into a resource in two steps: the factory makes an unparsed one, then
 * that resource parses the file into its own document. The caller receives it only after both
 * succeed.
 */
#include "core/file/ZKUXMLResourceLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKUXMLResource.h"
#include "core/string/ZKString.h"

#include "console/OS.h"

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
    if (!resource)
    {
        return nullptr;
    }
    if (!resource->read(file))
    {
        // The name is converted first because %s takes narrow characters.
        ZKString text;
        text.convert(name.getStr().c_str());
        OSReport("The XML file %s cannot be read whole or does not parse; it is not loaded.\n", text.c_str());
        // Returning null here drops this function's counted reference to the half-read resource.
        return nullptr;
    }
    return resource;
}
