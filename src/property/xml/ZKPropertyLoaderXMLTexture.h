#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKUResourceManager;

// "val" as the name of a texture, loaded through the resource cache; null when it cannot be
// loaded.
class ZKPropertyLoaderXMLTexture : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLTexture(IZKUResourceManager& resources) : mResources(resources) {}
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    IZKUResourceManager& mResources;
};
