/*
 * Rebuilds a transform value from sixteen floats read in sequence, keeping no state between calls.
 */
#pragma once
#include "property/binary/IZKPropertyValueDeserializer.h"

// See ZKUTransformSerializer.
class ZKUTransformDeserializer : public IZKPropertyValueDeserializer
{
public:
    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;
};
