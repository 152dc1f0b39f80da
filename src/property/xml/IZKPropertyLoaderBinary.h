#pragma once
#include "core/memory/eAllocBucket.h"

class ZKPropertyValue;

// Reads the value of one property type from the raw bytes it was saved as inside XML.
class IZKPropertyLoaderBinary
{
public:
    virtual ~IZKPropertyLoaderBinary() = default;
    // A new value the caller owns, or null when the bytes hold no value of the type.
    virtual ZKPropertyValue* loadProperty(void const* data, unsigned long size, eAllocBucket bucket) = 0;
};
