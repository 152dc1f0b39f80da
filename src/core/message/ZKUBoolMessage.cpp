/*
 * Copies a bool message and loads it from XML or a property map, in both cases after the base
 * class has read its part.
 */
#include "core/message/ZKUBoolMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUBoolMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUBoolMessage(*this);
}

void ZKUBoolMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    // The current value serves as the default.
    mValue = node.getAttrBoolean(kvalToken.getToken(), mValue);
}

void ZKUBoolMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    // The key differs from the XML one: "BoolValue" here, "val" there.
    mValue = map.getBool(kBoolValueToken, mValue);
}
