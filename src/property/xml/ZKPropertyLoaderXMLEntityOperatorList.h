#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKUXMLPropertyLoaderManager;

// "EntityOperatorList": one entity operator per child, in order. Children that cannot be loaded,
// or that hold no entity operator, are skipped.
class ZKPropertyLoaderXMLEntityOperatorList : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLEntityOperatorList(ZKUXMLPropertyLoaderManager const& loaders)
        : mLoaders(loaders)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKUXMLPropertyLoaderManager const& mLoaders;
};
