#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a resource name, lower-cased.
class ZKPropertyLoaderXMLResource : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
