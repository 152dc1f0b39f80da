/*
 * Turns an entity message sender into two child elements: first the message, if there is one, then
 * the list of keys to fill. The message's type id is turned into a name, and its map is written by
 * the map saver reached through the message saver. Other operators write nothing.
 */
#include "property/xml/ZKPropertySaverXMLEntPropMapMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUIMessageTypeIDFinder.h"
#include "core/xml/ZKUXMLElement.h"
#include "entity/ZKEntityPropMessageSender.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverXMLZKUMessage.h"
#include "property/xml/ZKPropertyXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingEntPropMap = static_cast<eAllocBucket>(69);
}

void ZKPropertySaverXMLEntPropMapMessageSender::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKEntityOperator>>();
    auto const* sender = op != nullptr ? dynamic_cast<ZKEntityPropMessageSender const*>(op->get()) : nullptr;
    // dynamic_cast of a null pointer gives null, so this one check also covers a wrong value type
    // and an empty pointer.
    if (sender == nullptr)
    {
        return;
    }
    // Written as the loader reads it, so that the message survives a save and load.
    if (ZKPropertyMapMessage const* message = sender->getMessageToSend())
    {
        auto* const element = new (kAllocBucketSavingEntPropMap) ZKUXMLElement(kmsgToken.getToken());
        if (element != nullptr)
        {
            element->setAttributeStringToken(ZKPropertyXML::kTypeString,
                                             mTypes.findNameById(message->getTypeId()));
            std::unique_ptr<ZKPropertyValue> const map(ZKPropertyValueFactory::private_create_calledFromMacro(
                kAllocBucketSavingEntPropMap, message->getVal()));
            // Without a wrapped map the message element is still added, carrying only the type
            // name.
            if (map)
            {
                mMessages.getMapSaver().saveProperty(*map, *element);
            }
            node.addChild(element);
        }
    }
    // Added even when there are no keys: two keys give two empty children, no keys give an empty
    // list element.
    auto* const keys = new (kAllocBucketSavingEntPropMap) ZKUXMLElement(ZKPropertyXML::kPropKeysString);
    if (keys == nullptr)
    {
        return;
    }
    for (ZKPropertyKey const& key : sender->getKeysToFill())
    {
        if (auto* const child = new (kAllocBucketSavingEntPropMap) ZKUXMLElement(key.getToken()))
        {
            keys->addChild(child);
        }
    }
    node.addChild(keys);
}
