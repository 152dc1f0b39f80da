#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKUXMLPropertyLoaderManager;

// "Interactable": the children form a vector of response maps, one response per map. A response
// that names no interaction mode, or a mode the engine does not know, is reported (and kept: it
// answers no mode).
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
    void checkModes(ZKPropertyValue const& interactable) const;

    ZKUXMLPropertyLoaderManager const& mLoaders;
};
