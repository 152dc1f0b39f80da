#pragma once
#include "property/xml/IZKPropertyLoaderBinary.h"

// A signed 32-bit number, big-endian; null when fewer than 4 bytes are given.
class ZKPropertyLoaderBinaryInt : public IZKPropertyLoaderBinary
{
public:
    ZKPropertyValue* loadProperty(void const* data, unsigned long size, eAllocBucket bucket) override;
};
