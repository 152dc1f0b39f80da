#pragma once

class IZKPrimitiveTypeWriter;
class ZKPropertyValue;

// Writes a value in the byte form of one serializable type.
class IZKPropertyValueSerializer
{
public:
    virtual ~IZKPropertyValueSerializer() = default;
    // False when the value could not be written whole; what was written before stays written.
    virtual bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const = 0;
};
