#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a property key.
class ZKPropertyLoaderXMLPropertyKey : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
