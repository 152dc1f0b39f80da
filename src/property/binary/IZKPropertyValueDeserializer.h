#pragma once

class IZKPrimitiveTypeReader;
class ZKPropertyValue;

// Reads a value in the byte form of one serializable type.
class IZKPropertyValueDeserializer
{
public:
    virtual ~IZKPropertyValueDeserializer() = default;
    // A new value (the caller owns it), or null when the data does not hold one.
    virtual ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const = 0;
};
