/*
 * Takes the text out of a resource name and returns it as a wide string value, or null when the
 * value holds no resource name.
 */
#include "property/convert/ZKResourceNameToPrimitiveFactory.h"

#include "core/file/ZKUResourceName.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKResourceNameToPrimitiveFactory::create(eAllocBucket bucket,
                                                          ZKPropertyValue const& value) const
{
    ZKUResourceName const* const name = getPayload<ZKUResourceName>(value);
    if (name == nullptr)
    {
        return nullptr;
    }
    // Building a ZKUnicodeString gives the result the payload type that
    // ZKResourceNameFromPrimitiveFactory reads.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, ZKUnicodeString(name->getStr()));
}
