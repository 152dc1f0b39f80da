#pragma once
#include "property/binary/IZKPropertyValueSerializer.h"

// The 16 floats of the transform's matrix transposed: float 4c + r is row r, column c. A value of
// another type is refused.
class ZKUTransformSerializer : public IZKPropertyValueSerializer
{
public:
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override;
};
