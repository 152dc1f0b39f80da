/*
 * Reads three components and wraps them as a vector value.
 */
#pragma once
#include "core/math/ZKUVector3.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/value/ZKPropertyValueFactory.h"

// x, y, z.
class ZKUVector3Deserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override
    {
        ZKUVector3 v;
        // Keep this order equal to the writes in ZKUVector3Serializer: a changed order would
        // exchange components without an error.
        reader.read(v.x);
        reader.read(v.y);
        reader.read(v.z);
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, v);
    }
};
