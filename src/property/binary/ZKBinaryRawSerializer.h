#pragma once
#include "property/binary/IZKPropertyValueSerializer.h"

// A raw value: its byte count as a signed int, then the bytes. A value holding no block is
// written as 0 bytes, so the data stays readable.
class ZKBinaryRawSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override;
};
