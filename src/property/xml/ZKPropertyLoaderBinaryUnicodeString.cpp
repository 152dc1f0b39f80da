/*
 * Builds a wide string value from raw bytes, working out the length from the byte count alone: 6
 * bytes give 3 code units.
 */
#include "property/xml/ZKPropertyLoaderBinaryUnicodeString.h"

#include "core/file/ZKUBigEndian.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyLoaderBinaryUnicodeString::loadProperty(void const* data, unsigned long size,
                                                                   eAllocBucket bucket)
{
    if (size % 2 != 0)
    {
        return nullptr;
    }
    unsigned long const length = size / 2;
    ZKUnicodeString text(u"");
    // An empty value skips the resize and gives an empty string; a failed resize gives null.
    if (length > 0 && !text.resize(length, false))
    {
        return nullptr;
    }
    auto const* const bytes = static_cast<unsigned char const*>(data);
    for (unsigned long i = 0; i < length; ++i)
    {
        // With i = 1 this reads bytes 2 and 3.
        text.data()[i] = static_cast<char16_t>(ZKUBigEndian::read16(bytes + 2 * i));
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, text);
}
