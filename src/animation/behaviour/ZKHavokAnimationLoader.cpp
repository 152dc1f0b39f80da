/*
 * Creates the resource through the factory, lets it parse the opened file, and hands it back as a
 * plain resource pointer. The parsing itself is the resource's work; this code turns a failure
 * into a report and a null result.
 */
#include "animation/behaviour/ZKHavokAnimationLoader.h"

#include "animation/behaviour/ZKHavokAnimationResource.h"
#include "core/file/IZKUResourceFactory.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"

ZKHavokAnimationLoader::ZKHavokAnimationLoader(IZKErrorHandler& errors) : ZKUResourceLoader(kAllocBucket), mErrors(errors)
{
    addSupportedExtension(u"xml");
}

ZKURefCountedConstPtr<IZKUResource> ZKHavokAnimationLoader::load(ZKUResourceName const& name,
                                                                 IZKUSynchronousFile& file,
                                                                 IZKUResourceFactory& factory,
                                                                 IZKUResourceManager const&, eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKHavokAnimationResource> const resource =
        factory.createTyped<ZKHavokAnimationResource>(name, bucket);
    // The order matters: without a resource there is nothing to call loadFile on. Both failures
    // share the report below, and the half-built resource is released on return.
    if (!resource || !resource->loadFile(file))
    {
        ZKString text;
        text.convert(name.getStr().c_str());
        ZKString message;
        message.printf("Animation file \"%s\" could not be loaded.", text.c_str());
        mErrors.report(message.c_str());
        return nullptr;
    }
    return ZKURefCountedConstPtr<IZKUResource>(resource.get());
}
