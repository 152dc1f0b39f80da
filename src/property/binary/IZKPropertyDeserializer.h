#pragma once

class IZKPrimitiveTypeReader;
class IZKPropertyCollection;

// Reads one map entry and inserts it into a collection.
class IZKPropertyDeserializer
{
public:
    virtual ~IZKPropertyDeserializer() = default;
    // False when the entry cannot be read (its key unknown, its type without a binary form, its
    // value damaged): the entries after it cannot be found, so the caller stops.
    virtual bool deserialize(IZKPrimitiveTypeReader& reader, IZKPropertyCollection& collection) const = 0;
};
