#pragma once

class IZKPrimitiveTypeWriter;
class ZKPropertyKey;
class ZKPropertyValue;

// Writes one map entry: the key's text, then the value in the form of the key's declared type.
class IZKPropertySerializer
{
public:
    virtual ~IZKPropertySerializer() = default;
    // False when the key's type has no binary form (nothing written) or the value could not be
    // written whole.
    virtual bool serialize(ZKPropertyKey const& key, ZKPropertyValue const& value,
                           IZKPrimitiveTypeWriter& writer) const = 0;
};
