/*
 * Reads two components and wraps them as a vector value.
 */
#pragma once
#include "core/math/ZKUVector2.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/value/ZKPropertyValueFactory.h"

// x, y.
class ZKUVector2Deserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override
    {
        ZKUVector2 v;
        // Keep this order equal to the writes in ZKUVector2Serializer: swapping the reads would
        // swap the components.
        reader.read(v.x);
        reader.read(v.y);
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, v);
    }
};
