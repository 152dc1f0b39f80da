#pragma once
#include "property/binary/IZKPropertyValueDeserializer.h"

// Reads a wide text and interns it as a wide string token.
class ZKUnicodeStringTokenDeserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;
};
