#pragma once
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/value/ZKPropertyValue.h"

// Writes a string token (8-bit or wide) as its text; a value of another type is refused.
template <class T> class ZKGetStrSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        T const* const token = value.tryGet<T>();
        if (token == nullptr)
        {
            return false;
        }
        writer.writeValue(token->getStr());
        return true;
    }
};
