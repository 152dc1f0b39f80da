/*
 * Implements a message that pairs an entity name with a property map describing another message.
 * The base class handles the type and the map, and this class adds the name to copying and to both
 * ways of loading.
 */
#include "core/message/ZKASendDirectedMessageToEntityByNameMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

// Passes a null map on to the other constructor, which leaves it to the base class to start an
// empty one.
ZKASendDirectedMessageToEntityByNameMessage::ZKASendDirectedMessageToEntityByNameMessage(
    ZKStringToken const& entityName)
    : ZKASendDirectedMessageToEntityByNameMessage(entityName, nullptr)
{
}

ZKASendDirectedMessageToEntityByNameMessage::ZKASendDirectedMessageToEntityByNameMessage(
    ZKStringToken const& entityName, ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(ZKAMsg::SendDirectedMessageByEntityName, std::move(map)), mEntityName(entityName)
{
}

ZKUMessage* ZKASendDirectedMessageToEntityByNameMessage::clone() const
{
    // getVal hands over the same map, so a change to its contents shows in both messages.
    return new (kAllocBucketMessages) ZKASendDirectedMessageToEntityByNameMessage(mEntityName, getVal());
}

void ZKASendDirectedMessageToEntityByNameMessage::loadXML(ZKUXMLNode const& node)
{
    ZKPropertyMapMessage::loadXML(node);
    // The present name is also the fallback, which is how a missing attribute leaves it unchanged.
    mEntityName = node.getAttrStringToken(kEntityNameToken.getToken(), mEntityName);
}

void ZKASendDirectedMessageToEntityByNameMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKPropertyMapMessage::loadFromPropertyMap(map);
    mEntityName = map.getStringToken(kEntityNameToken, mEntityName);
}
