/*
 * Builds a message sender and fills it from the vector inside a converted map, then returns it as
 * a map operator value. create makes the plain sender, while the filling is a separate static
 * step, so that a derived factory can pass in a sender of its own. The vector's elements must
 * already be live messages.
 */
#include "property/convert/ZKMessageSenderFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

using Sender = ZKAMessageSender<static_cast<eAllocBucket>(13)>;

ZKPropertyValue* ZKMessageSenderFromPrimitiveFactory::create(eAllocBucket bucket,
                                                             ZKPropertyValue const& value) const
{
    return fill(bucket, value, new (bucket) Sender(mHandler));
}

ZKPropertyValue* ZKMessageSenderFromPrimitiveFactory::fill(eAllocBucket bucket, ZKPropertyValue const& value,
                                                           Sender* sender)
{
    // Takes the sender over before anything can fail, so the early return destroys it. The pointer
    // is of the operator base type, which becomes the payload type of the value.
    ZKURefCountedPtr<IZKPropertyMapOperator> const held(sender);
    auto const* map = value.tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
    auto const* vector =
        map != nullptr && *map
            ? (*map)->getCheckedPointer<ZKURefCountedPtr<IZKPropertyVector>>(kPropertyVectorValueToken)
            : nullptr;
    if (vector == nullptr || !*vector || sender == nullptr)
    {
        return nullptr;
    }
    sender->reserve((*vector)->size());
    for (PropertyTypeValuePair const& element : **vector)
    {
        auto const* message = element.value->tryGet<ZKURefCountedPtr<ZKUMessage>>();
        // For message, null message, string, message, four places are reserved and two messages
        // are added, in their order.
        if (message != nullptr && *message)
        {
            sender->addMessage(*message);
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, held);
}
