#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// The first three numbers of "val" made a unit vector; too short a vector (also none) is +X.
class ZKPropertyLoaderXMLUnitVector3 : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
