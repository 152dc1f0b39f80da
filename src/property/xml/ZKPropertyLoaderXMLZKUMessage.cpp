/*
 * Makes a message from an element in two steps: the loader registered for property maps reads the
 * children into a map, and the message factory builds the message from that map. A separate static
 * search finds the child of a node that describes a message.
 */
#include "property/xml/ZKPropertyLoaderXMLZKUMessage.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessage.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include <memory>

namespace
{
ZKStringToken const kMessageTypeName("Message");
}

ZKPropertyValue* ZKPropertyLoaderXMLZKUMessage::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // Looked up on each call, not in the constructor, so the map loader may be registered after
    // this one.
    IZKPropertyLoaderXML* const mapLoader = mLoaders.findLoader(kPropertyType_propertymap);
    if (mapLoader == nullptr)
    {
        mLoaders.getErrorHandler().report("No property loader found for property type 'propertymap'.");
        return nullptr;
    }
    // The loaded value owns the map only for this call; it is freed on return, after the factory
    // has used it.
    std::unique_ptr<ZKPropertyValue> const loaded(mapLoader->loadProperty(node, bucket));
    auto const* map = loaded ? loaded->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    ZKURefCountedPtr<ZKUMessage> const message(map != nullptr && *map ? mFactory.createMessage(**map)
                                                                      : nullptr);
    // A value is made even for a null message. A null return above therefore means that the map
    // loader was missing, while a failed message shows up as a value holding null.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, message);
}

ZKUXMLNode const* ZKPropertyLoaderXMLZKUMessage::findMessageChild(ZKUXMLNode const& node)
{
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        bool const messageProperty =
            child->getName() == ZKPropertyXML::kPropertyString &&
            child->getAttrStringToken(ZKPropertyXML::kTypeString, ZKStringToken::sEmptyString) ==
                kMessageTypeName;
        // Two spellings are accepted, and whichever comes first among the children wins.
        if (messageProperty || child->getName() == kmsgToken.getToken())
        {
            return child;
        }
    }
    return nullptr;
}
