#pragma once
#include "property/binary/IZKPropertyValueSerializer.h"

class IZKPropertyMap;
class IZKPropertySerializer;

// A map body: the entry count, then each entry through the property serializer. An entry that
// cannot be written whole is taken back out of the data and not counted, so the body always reads
// back; the result then says false.
class ZKPropertyMapSerializer : public IZKPropertyValueSerializer
{
public:
    explicit ZKPropertyMapSerializer(IZKPropertySerializer const& propertySerializer)
        : mPropertySerializer(propertySerializer)
    {
    }

    // A value holding a null map is written as an empty map; a value of another type is refused.
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override;
    bool serialize(IZKPropertyMap const& map, IZKPrimitiveTypeWriter& writer) const;

private:
    IZKPropertySerializer const& mPropertySerializer;
};
