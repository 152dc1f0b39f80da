#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" interned as a wide token.
class ZKPropertyLoaderXMLUnicodeStringToken : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
