/*
 * Copies an identifier message and loads it from XML or a property map, with a different rule for
 * missing data in each.
 */
#include "core/message/ZKUIdentifierMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUIdentifierMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUIdentifierMessage(*this);
}

void ZKUIdentifierMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    // The fallback is the empty token, not mValue, so loading without "val" discards the earlier
    // identifier.
    mValue = ZKIdentifier(node.getAttrStringToken(kvalToken.getToken(), ZKStringToken::sEmptyString));
}

void ZKUIdentifierMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    // Here mValue is its own fallback and survives a missing key.
    mValue = map.getPropertyConst<ZKIdentifier>(kIdentifierValueToken, mValue);
}
