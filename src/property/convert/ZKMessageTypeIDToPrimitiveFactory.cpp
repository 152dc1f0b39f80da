/*
 * Turns a message type id back into its name for the binary form, the reverse of
 * ZKMessageTypeIDFromPrimitiveFactory. Names are stored, so the reader looks the id up afresh.
 */
#include "property/convert/ZKMessageTypeIDToPrimitiveFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKMessageTypeIDToPrimitiveFactory::create(eAllocBucket bucket,
                                                           ZKPropertyValue const& value) const
{
    unsigned int const* const id = getPayload<unsigned int>(value);
    if (id == nullptr)
    {
        return nullptr;
    }
    ZKStringToken const& name = ZKUMessageTypeManager::getMessageTypeManager()->findNameById(*id);
    // An empty name marks an id the manager does not know. Writing it would store a name that
    // leads back to no type, so the property is dropped instead.
    if (name.getStr().empty())
    {
        ZKString message;
        message.printf("The message type id %u has no name; it is not written.", *id);
        mErrors.report(message.c_str());
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, name.getStr());
}
