#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKUIMessageTypeIDFinder;

// "val" as a message type name, held as its type id (0 when not registered).
class ZKPropertyLoaderXMLMessageTypeID : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLMessageTypeID(ZKUIMessageTypeIDFinder const& finder) : mFinder(finder) {}
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKUIMessageTypeIDFinder const& mFinder;
};
