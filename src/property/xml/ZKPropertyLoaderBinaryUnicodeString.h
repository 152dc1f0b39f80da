#pragma once
#include "property/xml/IZKPropertyLoaderBinary.h"

// UTF-16 code units, big-endian, filling the whole value; null for an odd number of bytes.
class ZKPropertyLoaderBinaryUnicodeString : public IZKPropertyLoaderBinary
{
public:
    ZKPropertyValue* loadProperty(void const* data, unsigned long size, eAllocBucket bucket) override;
};
