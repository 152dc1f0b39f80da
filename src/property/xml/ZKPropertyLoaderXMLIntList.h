#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// Every number of "val", as whole numbers.
class ZKPropertyLoaderXMLIntList : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
