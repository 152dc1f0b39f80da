#pragma once
#include "property/binary/IZKPropertyValueDeserializer.h"

// See ZKBinaryRawSerializer. A negative count, or one larger than the data holds, gives no value.
class ZKBinaryRawDeserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;
};
