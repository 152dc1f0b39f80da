#pragma once
#include "core/file/ZKUResourceLoader.h"

class IZKErrorHandler;

// Loads animation files ("xml", resource type 17). A file the kit cannot read, or that holds no
// animation, gives null and one report naming it.
class ZKHavokAnimationLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(3);

    explicit ZKHavokAnimationLoader(IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    using ZKUResourceLoader::load;
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

private:
    IZKErrorHandler& mErrors;
};
