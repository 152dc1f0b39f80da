#pragma once
#include "property/binary/IZKPropertyValueSerializer.h"

// A raw value: its byte count as a signed int, then the bytes. A value holding a null block is
// written as 0 bytes, so the data stays readable; a value of another type is refused.
class ZKBinaryRawSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override;
};
