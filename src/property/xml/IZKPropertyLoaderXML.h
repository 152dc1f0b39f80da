#pragma once
#include "core/memory/eAllocBucket.h"

class ZKPropertyValue;
class ZKUXMLNode;

// Reads the value of one property type from its element.
class IZKPropertyLoaderXML
{
public:
    virtual ~IZKPropertyLoaderXML() = default;
    // A new value the caller owns, or null when the element gives none. bucket is for what the
    // loader allocates besides the value.
    virtual ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) = 0;
};
