#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertySerializer.h"

class IZKErrorHandler;
class IZKPropertyValueSerializer;
class ZKString;

// Writes an entry with the serializer its key's declared type maps to. An entry it cannot write
// whole (no binary form for the key, or a value the form cannot hold) is reported by key name.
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
    void report(char const* format, ZKString const& name) const;

    IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*> const& mSerializers;
    IZKErrorHandler& mErrors;
};
