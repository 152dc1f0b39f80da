/*
 * Turns a message into a property map with a single entry, so that later components can read the
 * payload like any other property. The template arguments fix the message class, the getter and
 * the key, and the aliases at the end bind them for five payload types. A null result means that
 * there is no map for this message.
 */
#pragma once
#include "core/memory/eAllocBucket.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "logic/gamestate/ZKAMessageGameStateOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <functional>
#include <type_traits>

// An operator whose messages carry one value (read with Get from a Message): each message becomes a
// new map holding that value under Key. Messages of another class are ignored, since their payload
// is not the value.
template <class Message, auto Get, ZKPropertyKey const& Key>
class ZKATypedMessageGameStateOperator final : public ZKAMessageGameStateOperator
{
public:
    using ZKAMessageGameStateOperator::ZKAMessageGameStateOperator;

    ZKURefCountedConstPtr<IZKPropertyMap> getPropertyMapForMessage(ZKUMessage const& message) const override
    {
        // The cast tests the object's real class, so a message derived from Message is accepted
        // too.
        auto const* typed = dynamic_cast<Message const*>(&message);
        if (typed == nullptr)
        {
            return nullptr;
        }
        // A fresh map for each message leaves a map handed out for an earlier one untouched.
        ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        // When no map could be created, the empty pointer is returned as it is.
        if (map)
        {
            // Payload is the getter's return type without reference and const, so a getter
            // returning a const reference still stores a plain value. std::invoke calls the member
            // function that Get points to on the typed message.
            map->setProperty(Key, Payload(std::invoke(Get, *typed)), kAllocBucketGeneral);
        }
        return map;
    }

private:
    using Payload = std::decay_t<std::invoke_result_t<decltype(Get), Message const&>>;
};

using ZKAEntityHandleMessageGameStateOperator =
    ZKATypedMessageGameStateOperator<ZKUEntityHandleMessage, &ZKUEntityHandleMessage::getEntity,
                                     kEntityHandleToken>;
using ZKABoolMessageGameStateOperator =
    ZKATypedMessageGameStateOperator<ZKUBoolMessage, &ZKUBoolMessage::getValue, kBoolValueToken>;
using ZKAIntMessageGameStateOperator =
    ZKATypedMessageGameStateOperator<ZKUIntMessage, &ZKUIntMessage::getValue, kIntValueToken>;
using ZKAFloatMessageGameStateOperator =
    ZKATypedMessageGameStateOperator<ZKUFloatMessage, &ZKUFloatMessage::getValue, kFloatValueToken>;
using ZKAIdentifierMessageGameStateOperator =
    ZKATypedMessageGameStateOperator<ZKUIdentifierMessage, &ZKUIdentifierMessage::getValue,
                                     kIdentifierValueToken>;
