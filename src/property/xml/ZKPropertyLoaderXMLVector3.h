#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// The first three numbers of "val"; missing ones are 0.
class ZKPropertyLoaderXMLVector3 : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
