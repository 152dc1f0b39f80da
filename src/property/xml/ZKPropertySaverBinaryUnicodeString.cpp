/*
 * Writes a wide string as bare code units, two bytes each: "Hi" becomes 00 48 00 69.
 */
#include "property/xml/ZKPropertySaverBinaryUnicodeString.h"

#include "core/file/ZKUBigEndian.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/ZKPropertyValue.h"

void ZKPropertySaverBinaryUnicodeString::saveProperty(ZKPropertyValue const& value, unsigned char* buffer)
{
    ZKUnicodeString const& text = value.get<ZKUnicodeString>();
    for (unsigned long i = 0; i < text.length(); ++i)
    {
        ZKUBigEndian::write16(buffer + 2 * i, text.c_str()[i]);
    }
}

unsigned long ZKPropertySaverBinaryUnicodeString::calculatePropertySizeOnDisk(ZKPropertyValue const& value)
{
    // Must count the same code units as the loop in saveProperty, which writes without a bounds
    // check.
    return value.get<ZKUnicodeString>().length() * 2;
}
