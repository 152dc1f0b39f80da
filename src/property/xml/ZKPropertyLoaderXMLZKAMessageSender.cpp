/*
 * Creates a message sender and fills it from the children of an element. fill is kept apart from
 * loadProperty so that a derived loader can pass in its own kind of sender.
 */
#include "property/xml/ZKPropertyLoaderXMLZKAMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMessageListFromXMLParser.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyLoaderXMLZKAMessageSender::loadProperty(ZKUXMLNode const& node,
                                                                   eAllocBucket bucket)
{
    return fill(new (bucket) Sender(mHandler), node, bucket);
}

ZKPropertyValue* ZKPropertyLoaderXMLZKAMessageSender::fill(Sender* sender, ZKUXMLNode const& node,
                                                           eAllocBucket bucket) const
{
    // Takes the reference before anything else, so the sender is released on every way out. Its
    // operator type is also the type the finished value holds.
    ZKURefCountedPtr<IZKPropertyMapOperator> const held(sender);
    if (sender == nullptr)
    {
        return nullptr;
    }
    ZKAMessageListFromXMLParser::MessageList messages;
    ZKAMessageListFromXMLParser(mMessages).parseMessageList(node.getFirstChild(), bucket, messages);
    for (ZKURefCountedPtr<ZKUMessage> const& message : messages)
    {
        // The list can contain null entries for children that made no message; the others keep
        // their order.
        if (message)
        {
            sender->addMessage(message);
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, held);
}
