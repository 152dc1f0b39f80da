#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/keys/ZKPropertyType.h"

// See ZKPropertyPairSerializer. A type name not in the property-type description reads as "int".
// A half that cannot be read gives no pair.
class ZKPropertyPairDeserializer : public IZKPropertyValueDeserializer
{
public:
    explicit ZKPropertyPairDeserializer(
        IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& deserializers)
        : mDeserializers(deserializers)
    {
    }

    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override;

private:
    // The next half's value, null when it cannot be read.
    ZKPropertyValue* readHalf(IZKPrimitiveTypeReader& reader, ZKPropertyType& type) const;

    IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& mDeserializers;
    mutable unsigned int mDepth = 0;
};
