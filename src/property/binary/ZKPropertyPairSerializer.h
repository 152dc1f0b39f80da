#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKPropertyType.h"

class IZKErrorHandler;

// A property pair: for the first half, then the second, its type name and its value.
class ZKPropertyPairSerializer : public IZKPropertyValueSerializer
{
public:
    ZKPropertyPairSerializer(IZKMapper<ZKPropertyType, IZKPropertyValueSerializer const*> const& serializers,
                             IZKErrorHandler& errors)
        : mSerializers(serializers), mErrors(errors)
    {
    }

    // False, with "Failed to serialize property pair, most likely due to unsupported type."
    // reported, when the value holds no pair or a half could not be written; both halves are
    // always offered.
    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override;

private:
    IZKMapper<ZKPropertyType, IZKPropertyValueSerializer const*> const& mSerializers;
    IZKErrorHandler& mErrors;
};
