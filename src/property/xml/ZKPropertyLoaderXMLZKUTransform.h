#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as the 16 elements of the transform in column order; any other count gives no value.
class ZKPropertyLoaderXMLZKUTransform : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
