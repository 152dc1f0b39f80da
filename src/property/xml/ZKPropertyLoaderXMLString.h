/*
 * Stateless loader that turns one attribute into a plain string value.
 */
#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as 8-bit text.
class ZKPropertyLoaderXMLString : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
