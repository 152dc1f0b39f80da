#include "property/binary/ZKPropertySerializer.h"

#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKPropertyKey.h"

bool ZKPropertySerializer::serialize(ZKPropertyKey const& key, ZKPropertyValue const& value,
                                     IZKPrimitiveTypeWriter& writer) const
{
    IZKPropertyValueSerializer const* const serializer = mSerializers.getValue(key);
    if (serializer == nullptr)
    {
        return false;
    }
    writer.writeValue(key.getToken().getStr());
    return serializer->serialize(value, writer);
}
