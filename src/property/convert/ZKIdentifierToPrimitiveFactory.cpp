/*
 * Turns a live identifier into a string value for the binary form, or gives null when the value
 * holds no identifier.
 */
#include "property/convert/ZKIdentifierToPrimitiveFactory.h"

#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKIdentifierToPrimitiveFactory::create(eAllocBucket bucket,
                                                        ZKPropertyValue const& value) const
{
    ZKIdentifier const* const identifier = getPayload<ZKIdentifier>(value);
    if (identifier == nullptr)
    {
        return nullptr;
    }
    // Wrapped as a ZKString because ZKIdentifierFromPrimitiveFactory asks for exactly that payload
    // type when reading it back.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket,
                                                                  ZKString(identifier->getToken().getStr()));
}
