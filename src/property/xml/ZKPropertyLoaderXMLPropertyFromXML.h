#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKAllocator.h"
#include "property/xml/IZKPropertyLoaderXML.h"

#include <vector>

class IZKUResourceManager;
class ZKUXMLPropertyLoaderManager;

// An XML reference: "val" names another XML file, whose root property element gives the value
// (normally a property map). A file that cannot be loaded gives no value; so does a file that
// refers back to one being loaded, which is reported.
class ZKPropertyLoaderXMLPropertyFromXML : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLPropertyFromXML(IZKUResourceManager& resources, ZKUXMLPropertyLoaderManager& loaders)
        : mResources(resources), mLoaders(loaders)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    // The referenced files being loaded, outermost first.
    using FileList = std::vector<ZKUResourceName, ZKAllocator<ZKUResourceName, kAllocBucketGeneral>>;

    IZKUResourceManager& mResources;
    ZKUXMLPropertyLoaderManager& mLoaders;
    FileList mLoading;
};
