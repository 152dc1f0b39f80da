#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// The first two numbers of "val"; missing ones are 0.
class ZKPropertyLoaderXMLVector2 : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
