#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as an unsigned whole number; a negative one reads 0.
class ZKPropertyLoaderXMLUnsignedInt : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
