#include "property/binary/ZKPropertyDeserializer.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKStaticString.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/value/IZKPropertyCollection.h"

namespace
{
void reportEntry(IZKErrorHandler& errors, char const* format, char const* key)
{
    ZKString message;
    message.printf(format, key);
    errors.report(message.c_str());
}
} // namespace

bool ZKPropertyDeserializer::deserialize(IZKPrimitiveTypeReader& reader,
                                         IZKPropertyCollection& collection) const
{
    ZKStaticString<kMaxKeyLength + 1> name;
    reader.read(name);
    if (name.length() > kMaxKeyLength)
    {
        mErrors.report("Property key longer than 511 characters in binary property map.");
        return false;
    }
    ZKPropertyKey const key{ZKStringToken(name)};
    ZKPropertyType const* const declared = mKeyTypes.find(key);
    if (declared == nullptr)
    {
        reportEntry(mErrors, "Unknown property key '%s' in binary property map.", name.c_str());
        return false;
    }
    IZKPropertyValueDeserializer const* const deserializer = mDeserializers.getValue(*declared);
    if (deserializer == nullptr)
    {
        reportEntry(mErrors, "Property '%s' has a type with no binary form.", name.c_str());
        return false;
    }
    ZKPropertyValue* value = deserializer->deserialize(reader);
    if (value == nullptr)
    {
        reportEntry(mErrors, "Property '%s' could not be read from binary property map.", name.c_str());
        return false;
    }
    collection.insert(key, *declared, value);
    return true;
}
