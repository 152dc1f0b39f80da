/*
 * Builds an entity operator that sends a message, from two optional parts of the node: the message
 * child and the list of keys. The sender is created first, given its message and keys, then
 * wrapped in a value. A node with neither part still gives a sender.
 */
#include "property/xml/ZKPropertyLoaderXMLEntPropMapMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/xml/ZKUXMLNode.h"
#include "entity/ZKEntityPropMessageSender.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyLoaderXMLZKUMessage.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLEntPropMapMessageSender::loadProperty(ZKUXMLNode const& node,
                                                                          eAllocBucket bucket)
{
    auto* const sender = new (bucket) ZKEntityPropMessageSender(mHandler);
    // Typed as the base IZKEntityOperator, the type the entity operator list loader looks for; the
    // raw pointer stays for calls on the sender's own class.
    ZKURefCountedPtr<IZKEntityOperator> const held(sender);
    if (sender == nullptr)
    {
        return nullptr;
    }
    if (ZKUXMLNode const* child = mMessages.findMessageChild(node))
    {
        ZKUMessage* const message = mFactory.createMessage(*child);
        // The kind is tested first because the static_cast below checks nothing itself.
        if (message != nullptr && message->isPropertyMapMessage())
        {
            sender->setMessageToSend(static_cast<ZKPropertyMapMessage*>(message));
        }
        else
        {
            // A message of another kind was not handed to the sender, so it is freed here;
            // deleting null does nothing.
            delete message;
        }
    }
    if (ZKUXMLNode const* keys = node.getNamedChild(ZKPropertyXML::kPropKeysString))
    {
        for (ZKUXMLNode const* key = keys->getFirstChild(); key != nullptr; key = key->getNextSibling())
        {
            // Siblings that are not elements name no key.
            if (key->getType() == ZKUXMLNode::ELEMENT)
            {
                sender->addKeyToFill(ZKPropertyKey(key->getName()));
            }
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, held);
}
