/*
 * Declares the loader through which character files reach the resource system; it adds no state
 * but the error handler that its loads report to.
 */
#pragma once
#include "core/file/ZKUResourceLoader.h"

class IZKErrorHandler;

// Loads character files ("xml", resource type 18); a file that is not one gives null, reported.
class ZKHavokCharacterDataLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(3);

    explicit ZKHavokCharacterDataLoader(IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    using ZKUResourceLoader::load;
    // The using-declaration keeps the base class's own load overloads callable, which this
    // override would otherwise hide.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

private:
    // Borrowed, so the handler must outlive the loader.
    IZKErrorHandler& mErrors;
};
