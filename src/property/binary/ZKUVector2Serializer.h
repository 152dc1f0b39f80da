/*
 * Writes the two components of a vector value, in the order ZKUVector2Deserializer reads them.
 */
#pragma once
#include "core/math/ZKUVector2.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/value/ZKPropertyValue.h"

// x, y; a value of another type is refused.
class ZKUVector2Serializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        // The type is checked before the first write, so a refused value leaves nothing in the
        // output.
        if (!value.readsAs<ZKUVector2>())
        {
            return false;
        }
        ZKUVector2 const& v = value.get<ZKUVector2>();
        writer.writeValue(v.x);
        writer.writeValue(v.y);
        return true;
    }
};
