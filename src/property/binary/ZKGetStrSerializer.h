#pragma once
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/value/ZKPropertyValue.h"

// Writes a string token (8-bit or wide) as its text.
template <class T> class ZKGetStrSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        writer.writeValue(value.get<T>().getStr());
        return true;
    }
};
