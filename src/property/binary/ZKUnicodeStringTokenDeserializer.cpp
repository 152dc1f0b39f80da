/*
 * Reads a wide text and wraps it as a wide string token value.
 */
#include "property/binary/ZKUnicodeStringTokenDeserializer.h"

#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKUnicodeStringTokenDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    // The text is local to the call, so unlike in ZKStringTokenDeserializer no buffer is shared
    // between calls.
    ZKUnicodeString text;
    reader.read(text);
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                  ZKUnicodeStringToken(text));
}
