#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKUXMLPropertyLoaderManager;

// "Interactable": the children form a vector of response maps, one response per map.
class ZKInteractableEntityPropertyLoaderXML : public IZKPropertyLoaderXML
{
public:
    explicit ZKInteractableEntityPropertyLoaderXML(ZKUXMLPropertyLoaderManager const& loaders)
        : mLoaders(loaders)
    {
    }

    // Null, reported, while no loader of "propertyvector" is registered.
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKUXMLPropertyLoaderManager const& mLoaders;
};
