#pragma once
#include "core/file/ZKUResourceLoader.h"

// Loads raw resources: whole files as bytes, opened in binary mode, with no extensions of its own.
class ZKRawResourceLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucketRawResources = static_cast<eAllocBucket>(40);

    ZKRawResourceLoader() : ZKUResourceLoader(kAllocBucketRawResources) {}

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    // Null when the factory makes no raw resource or the file cannot be read whole.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
};
