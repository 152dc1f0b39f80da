#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertySerializer.h"

class IZKErrorHandler;
class IZKPropertyValueSerializer;

// Writes an entry with the serializer its key's declared type maps to.
class ZKPropertySerializer : public IZKPropertySerializer
{
public:
    ZKPropertySerializer(IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*> const& serializers,
                         IZKErrorHandler& errors)
        : mSerializers(serializers), mErrors(errors)
    {
    }

    bool serialize(ZKPropertyKey const& key, ZKPropertyValue const& value,
                   IZKPrimitiveTypeWriter& writer) const override;

private:
    IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*> const& mSerializers;
    IZKErrorHandler& mErrors;
};
