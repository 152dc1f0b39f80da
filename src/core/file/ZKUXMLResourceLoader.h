#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "core/xml/IZKUXMLAllocator.h"

// Loads XML resources from ".xml" files opened in text mode.
class ZKUXMLResourceLoader : public ZKUResourceLoader
{
public:
    ZKUXMLResourceLoader();

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenText; }
    using ZKUResourceLoader::load;
    // Null when the factory makes no XML resource or the file cannot be read whole.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
};
