#pragma once
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKPropertyValue.h"

// Writes a property key as its text; it reads back as a string.
class ZKPropertyKeySerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        writer.writeValue(value.get<ZKPropertyKey>().getToken().getStr());
        return true;
    }
};
