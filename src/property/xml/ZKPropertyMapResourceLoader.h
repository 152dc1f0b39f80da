#pragma once
#include "core/file/ZKUResourceLoader.h"

class IZKPropertyMap;
class ZKUPropertyMapLoaderMaster;

// Loads property-map resources (".pmp" and ".dsc" files) in whichever form the loader master
// recognises, binary or XML. The resource factory is not asked: the form's loader makes the map.
class ZKPropertyMapResourceLoader : public ZKUResourceLoader
{
public:
    ZKPropertyMapResourceLoader(ZKUPropertyMapLoaderMaster const& master, eAllocBucket bucket);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    using ZKUResourceLoader::load;
    // Null when no form recognises the file or its loader fails.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
    // The new map with no reference taken yet, or null.
    IZKPropertyMap* loadMap(ZKUResourceName const& name, IZKUSynchronousFile& file,
                            eAllocBucket bucket) const;

private:
    ZKUPropertyMapLoaderMaster const& mMaster;
};
