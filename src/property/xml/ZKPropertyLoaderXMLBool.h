#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a flag: true for "true" and "1" only.
class ZKPropertyLoaderXMLBool : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
