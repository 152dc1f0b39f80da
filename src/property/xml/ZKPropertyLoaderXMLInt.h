#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a signed whole number; text that is no number reads 0.
class ZKPropertyLoaderXMLInt : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
