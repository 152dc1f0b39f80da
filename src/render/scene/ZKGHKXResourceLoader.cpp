/*
 * Turns an open scene file into a resource: the factory makes the object, the object reads the
 * file, and the result is either handed out or dropped with one report naming it. While the kit
 * reads, its error handler is swapped for one that feeds the engine's, and the swap ends with the
 * inner block of load. The loader keeps only a reference to the engine's handler, which must
 * therefore outlive it.
 */
#include "render/scene/ZKGHKXResourceLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "physkit/hkError.h"
#include "render/scene/ZKGHKXEngineClasses.h"
#include "render/scene/ZKGHKXResource.h"

namespace
{
// Sends the kit's reports to the error handler while one file loads, then gives the kit its
// previous handler back.
class KitReportRoute
{
public:
    explicit KitReportRoute(IZKErrorHandler& errors)
    {
        // The previous handler has to be read before the new one is set, or the destructor would
        // restore this route itself.
        hkError::getHandler(mPreviousHandler, mpPreviousContext);
        hkError::setHandler(&KitReportRoute::forward, &errors);
    }
    ~KitReportRoute() { hkError::setHandler(mPreviousHandler, mpPreviousContext); }
    // A copy would put the previous handler back a second time, at the end of its own scope.
    KitReportRoute(KitReportRoute const&) = delete;
    KitReportRoute& operator=(KitReportRoute const&) = delete;

private:
    static void forward(void* errors, int, char const* message)
    {
        static_cast<IZKErrorHandler*>(errors)->report(message);
    }

    hkError::Handler mPreviousHandler = nullptr;
    void* mpPreviousContext = nullptr;
};
} // namespace

ZKGHKXResourceLoader::ZKGHKXResourceLoader(IZKErrorHandler& errors)
    : ZKUResourceLoader(kAllocBucket), mErrors(errors)
{
    addSupportedExtension(u"hkx");
    ZKGHKXEngineClasses::registerWithKit();
}

ZKURefCountedConstPtr<IZKUResource> ZKGHKXResourceLoader::load(ZKUResourceName const& name,
                                                               IZKUSynchronousFile& file,
                                                               IZKUResourceFactory& factory,
                                                               IZKUResourceManager const&,
                                                               eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKGHKXResource> const resource = factory.createTyped<ZKGHKXResource>(name, bucket);
    bool loaded = false;
    if (resource)
    {
        KitReportRoute const route(mErrors);
        loaded = resource->loadFile(file);
    }
    if (!loaded)
    {
        ZKString text;
        text.convert(name.getStr().c_str());
        ZKString message;
        message.printf("Scene file \"%s\" could not be loaded.", text.c_str());
        mErrors.report(message.c_str());
        return nullptr;
    }
    // The returned pointer is made from the raw one while the local pointer still holds its
    // reference.
    return ZKURefCountedConstPtr<IZKUResource>(resource.get());
}
