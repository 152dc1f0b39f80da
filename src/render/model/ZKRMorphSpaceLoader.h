#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "render/model/ZKRMorphSpaceFactory.h"

class IZKErrorHandler;
class ZKUPropertyMapLoaderMaster;

// Loads morph spaces (resource type 10) from property-map files in either form. It knows no file
// extension: morph-space names carry theirs.
class ZKRMorphSpaceLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    ZKRMorphSpaceLoader(ZKUPropertyMapLoaderMaster const& master, IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    // Null, with a report, when no property-map form reads the file or it gives no map.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

private:
    ZKUPropertyMapLoaderMaster const& mMaster;
    IZKErrorHandler& mErrors;
    ZKRMorphSpaceFactory mFactory;
};
