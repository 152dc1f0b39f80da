/*
 * Declares the stateless loader that makes an identifier from an attribute.
 */
#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "val" as an identifier.
class ZKPropertyLoaderXMLIdentifier : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
