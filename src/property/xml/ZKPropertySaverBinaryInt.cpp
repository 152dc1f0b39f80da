/*
 * Writes an int's bit pattern as four bytes, highest first: -2 becomes FF FF FF FE.
 */
#include "property/xml/ZKPropertySaverBinaryInt.h"

#include "core/file/ZKUBigEndian.h"
#include "property/value/ZKPropertyValue.h"

void ZKPropertySaverBinaryInt::saveProperty(ZKPropertyValue const& value, unsigned char* buffer)
{
    ZKUBigEndian::write32(buffer, static_cast<unsigned int>(value.get<int>()));
}
