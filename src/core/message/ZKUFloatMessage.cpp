/*
 * Copies a float message and loads it from XML or a property map, in both cases after the base
 * class has read its part.
 */
#include "core/message/ZKUFloatMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUFloatMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUFloatMessage(*this);
}

void ZKUFloatMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    // The current value serves as the default.
    mValue = node.getAttrFloat(kvalToken.getToken(), mValue);
}

void ZKUFloatMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    // The key differs from the XML one: "FloatValue" here, "val" there.
    mValue = map.getFloat(kFloatValueToken, mValue);
}
