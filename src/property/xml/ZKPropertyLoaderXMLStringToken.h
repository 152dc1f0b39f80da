#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" interned as a string token.
class ZKPropertyLoaderXMLStringToken : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
