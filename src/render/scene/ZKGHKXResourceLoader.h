#pragma once
#include "core/file/ZKUResourceLoader.h"

class IZKErrorHandler;

// Loads scene files (".hkx", resource type 19). A file the kit cannot read gives null, and the
// kit's reports on it and one line naming the resource go to the error handler.
class ZKGHKXResourceLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(16);

    // Registers the engine's stored classes with the kit, once.
    explicit ZKGHKXResourceLoader(IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

private:
    IZKErrorHandler& mErrors;
};
