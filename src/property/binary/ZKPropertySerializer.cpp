/*
 * Writes one map entry as the key's name followed by its value. The serializer is looked up by key
 * before anything is written, so a key without one leaves the writer untouched.
 */
#include "property/binary/ZKPropertySerializer.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/keys/ZKPropertyKey.h"

bool ZKPropertySerializer::serialize(ZKPropertyKey const& key, ZKPropertyValue const& value,
                                     IZKPrimitiveTypeWriter& writer) const
{
    ZKString const& name = key.getToken().getStr();
    IZKPropertyValueSerializer const* const serializer = mSerializers.getValue(key);
    if (serializer == nullptr)
    {
        report("'%s' has no binary form and is left out.", name);
        return false;
    }
    writer.writeValue(name);
    if (!serializer->serialize(value, writer))
    {
        // The name and perhaps part of the value are already written, so the caller must restore
        // the position, as ZKPropertyMapSerializer does.
        report("The value of '%s' cannot be written in the binary form and is left out.", name);
        return false;
    }
    return true;
}

// The format must hold exactly one %s, which takes the name.
void ZKPropertySerializer::report(char const* format, ZKString const& name) const
{
    ZKString message;
    message.printf(format, name.c_str());
    mErrors.report(message.c_str());
}
