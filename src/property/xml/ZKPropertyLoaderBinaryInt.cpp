/*
 * Turns the first four bytes of a raw value into an int property, ignoring any that follow.
 */
#include "property/xml/ZKPropertyLoaderBinaryInt.h"

#include "core/file/ZKUBigEndian.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyLoaderBinaryInt::loadProperty(void const* data, unsigned long size,
                                                         eAllocBucket bucket)
{
    if (size < 4)
    {
        return nullptr;
    }
    // The cast restores the sign: the bytes FF FF FF FE give -2.
    auto const value = static_cast<int>(ZKUBigEndian::read32(static_cast<unsigned char const*>(data)));
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, value);
}
