/*
 * Declares the stateless loader for a single float in an attribute.
 */
#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as a float.
class ZKPropertyLoaderXMLFloat : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
