/*
 * Converts a text value into a property key value; a value holding no text gives null.
 */
#include "property/convert/ZKPropertyKeyFromPrimitiveFactory.h"

#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyKeyFromPrimitiveFactory::create(eAllocBucket bucket,
                                                           ZKPropertyValue const& value) const
{
    ZKString const* const text = getPayload<ZKString>(value);
    if (text == nullptr)
    {
        return nullptr;
    }
    // Empty text is not turned into a token, and it still yields a value, unlike a missing text.
    ZKPropertyKey const key = text->empty() ? ZKPropertyKey() : ZKPropertyKey(ZKStringToken(*text));
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, key);
}
