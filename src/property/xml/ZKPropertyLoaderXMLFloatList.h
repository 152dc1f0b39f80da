/*
 * Declares the stateless loader for several floats in one attribute.
 */
#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// Every number of "val".
class ZKPropertyLoaderXMLFloatList : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
