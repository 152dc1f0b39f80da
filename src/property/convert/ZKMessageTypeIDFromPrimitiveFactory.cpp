/*
 * Turns a stored message type name into its numeric id through the global type manager; a value
 * that holds no 8-bit string gives null.
 */
#include "property/convert/ZKMessageTypeIDFromPrimitiveFactory.h"

#include "core/message/ZKUMessageTypeManager.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKMessageTypeIDFromPrimitiveFactory::create(eAllocBucket bucket,
                                                             ZKPropertyValue const& value) const
{
    ZKString const* const name = getPayload<ZKString>(value);
    if (name == nullptr)
    {
        return nullptr;
    }
    // An unknown name is not an error here: its 0 is wrapped like any other id.
    unsigned int const id = ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken(*name));
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, id);
}
