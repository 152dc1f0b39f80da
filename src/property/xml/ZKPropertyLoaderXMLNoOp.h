#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// Reads nothing: properties of its types are dropped from loaded maps.
class ZKPropertyLoaderXMLNoOp : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
