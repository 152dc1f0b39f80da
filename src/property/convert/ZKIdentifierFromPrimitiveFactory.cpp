/*
 * Turns stored 8-bit text into an identifier value, or gives null when the stored value is not
 * such a string.
 */
#include "property/convert/ZKIdentifierFromPrimitiveFactory.h"

#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKIdentifierFromPrimitiveFactory::create(eAllocBucket bucket,
                                                          ZKPropertyValue const& value) const
{
    ZKString const* const text = getPayload<ZKString>(value);
    if (text == nullptr)
    {
        return nullptr;
    }
    // Empty text skips the interning and takes the default identifier, so it still yields a value,
    // not null.
    ZKIdentifier const identifier = text->empty() ? ZKIdentifier() : ZKIdentifier(ZKStringToken(*text));
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, identifier);
}
