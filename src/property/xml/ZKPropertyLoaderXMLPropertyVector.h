#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyVector.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKUResourceNameCollector;
class ZKUXMLPropertyLoaderManager;

// "propertyvector": every child is a whole property element, in document order; names are
// ignored. Children that cannot be loaded are skipped. An element read from a referenced file
// ("XMLRef") remembers the file, so that it is saved back there.
class ZKPropertyLoaderXMLPropertyVector : public IZKPropertyLoaderXML
{
public:
    // With a collector, referenced files are gathered.
    ZKPropertyLoaderXMLPropertyVector(ZKUXMLPropertyLoaderManager& loaders,
                                      ZKUResourceNameCollector* collector)
        : mLoaders(loaders), mpCollector(collector)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
    // A new vector of the node's children; null without memory.
    ZKURefCountedPtr<IZKPropertyVector> loadPropertyVector(ZKUXMLNode const& node, eAllocBucket bucket);
    // Appends the node's children to vector.
    void loadPropertyVector(IZKPropertyVector& vector, ZKUXMLNode const& node, eAllocBucket bucket);

private:
    ZKUXMLPropertyLoaderManager& mLoaders;
    ZKUResourceNameCollector* mpCollector;
};
