#pragma once
#include "core/file/ZKUResourceLoader.h"

class IZKPropertyMap;
class ZKUPropertyMapLoaderMaster;

// Loads property-map files (".pmp", ".dsc") in whichever form they hold: binary when they begin
// with the binary magic, XML otherwise.
class ZKPropertyMapResourceLoader : public ZKUResourceLoader
{
public:
    ZKPropertyMapResourceLoader(ZKUPropertyMapLoaderMaster& master, eAllocBucket bucket);

    // The XML resource loader's mode, since the files may hold XML.
    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    using ZKUResourceLoader::load;
    // The map, named name; null when no form reads the file.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
    // The same as a new map with no reference taken yet.
    IZKPropertyMap* loadMap(ZKUResourceName const& name, IZKUSynchronousFile& file,
                            eAllocBucket bucket) const;

private:
    ZKUPropertyMapLoaderMaster& mMaster;
};
