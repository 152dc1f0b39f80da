#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKPropertyType.h"

class IZKErrorHandler;

// A property vector: the count; when not 0, whether all elements share one type; then either that
// type's name and the values, or each element's type name and value. A value holding a null vector
// is written as an empty vector; a value of another type is refused.
class ZKPropertyVectorSerializer : public IZKPropertyValueSerializer
{
public:
    ZKPropertyVectorSerializer(
        IZKMapper<ZKPropertyType, IZKPropertyValueSerializer const*> const& serializers,
        IZKErrorHandler& errors)
        : mSerializers(serializers), mErrors(errors)
    {
    }

    // False, with "No serializer available for this type." reported, when an element's type has no
    // binary form; false also when an element fails.
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override;

private:
    IZKPropertyValueSerializer const* serializerFor(ZKPropertyType type) const;

    IZKMapper<ZKPropertyType, IZKPropertyValueSerializer const*> const& mSerializers;
    IZKErrorHandler& mErrors;
};
