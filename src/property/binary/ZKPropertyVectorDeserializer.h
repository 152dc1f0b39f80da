#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/keys/ZKPropertyType.h"

// See ZKPropertyVectorSerializer. A type name not in the property-type description reads as
// "int". An element that cannot be read (its type without a binary form, its value damaged) gives
// no vector at all: the data after it cannot be found.
class ZKPropertyVectorDeserializer : public IZKPropertyValueDeserializer
{
public:
    explicit ZKPropertyVectorDeserializer(
        IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& deserializers)
        : mDeserializers(deserializers)
    {
    }

    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;

private:
    // The deserializer of the type named next in the data; null when there is none.
    IZKPropertyValueDeserializer const* readType(IZKPrimitiveTypeReader& reader, ZKPropertyType& type) const;

    IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& mDeserializers;
    mutable unsigned int mDepth = 0;
};
