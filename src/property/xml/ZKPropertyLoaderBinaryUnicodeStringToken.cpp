/*
 * Decodes through the wide string loader and makes a token from the text, so both loaders accept
 * the same bytes.
 */
#include "property/xml/ZKPropertyLoaderBinaryUnicodeStringToken.h"

#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyLoaderBinaryUnicodeStringToken::loadProperty(void const* data, unsigned long size,
                                                                        eAllocBucket bucket)
{
    // This value is temporary, so it does not use the caller's bucket.
    ZKPropertyValue* const text = mString.loadProperty(data, size, kAllocBucketGeneral);
    if (text == nullptr)
    {
        return nullptr;
    }
    // The token must be built before the delete, since get reads from the value.
    ZKUnicodeStringToken const token(text->get<ZKUnicodeString>());
    delete text;
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, token);
}
