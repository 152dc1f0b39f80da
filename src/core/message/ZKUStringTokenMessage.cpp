/*
 * Clones and loads a message with one string token. Both loaders let the base class read its part
 * first, then pass the current token as the fallback of the lookup, which is how a missing value
 * leaves it unchanged.
 */
#include "core/message/ZKUStringTokenMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUStringTokenMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUStringTokenMessage(*this);
}

void ZKUStringTokenMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    mValue = node.getAttrStringToken(kvalToken.getToken(), mValue);
}

void ZKUStringTokenMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    mValue = map.getStringToken(kStringTokenValueToken, mValue);
}
