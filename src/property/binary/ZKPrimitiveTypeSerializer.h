#pragma once
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/value/ZKPropertyValue.h"

// Writes a value of one primitive type T (bool, int, unsigned int, float, ZKString,
// ZKUnicodeString) as that primitive; a value that does not read as T is refused.
template <class T> class ZKPrimitiveTypeSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        if (!value.readsAs<T>())
        {
            return false;
        }
        writer.writeValue(value.get<T>());
        return true;
    }
};
