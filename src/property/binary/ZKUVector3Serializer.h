/*
 * Writes the three components of a vector value, in the order ZKUVector3Deserializer reads them.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/value/ZKPropertyValue.h"

// x, y, z; a value of another type is refused.
class ZKUVector3Serializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        // The type is checked before the first write, so a refused value leaves no partial vector
        // in the output.
        if (!value.readsAs<ZKUVector3>())
        {
            return false;
        }
        ZKUVector3 const& v = value.get<ZKUVector3>();
        writer.writeValue(v.x);
        writer.writeValue(v.y);
        writer.writeValue(v.z);
        return true;
    }
};
