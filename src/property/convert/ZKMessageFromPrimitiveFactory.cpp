/*
 * Has the message factory build a message from a converted map and wraps the result as a value.
 */
#include "property/convert/ZKMessageFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessage.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKMessageFromPrimitiveFactory::create(eAllocBucket bucket,
                                                       ZKPropertyValue const& value) const
{
    auto const* map = value.tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
    if (map == nullptr || !*map)
    {
        return nullptr;
    }
    // A null message is still wrapped, so null from this method means that the input held no map.
    // ZKMessageSenderFromPrimitiveFactory skips such empty messages.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<ZKUMessage>(mFactory.createMessage(**map)));
}
