/*
 * Copies plain messages and translates a message's type between the numeric id used at run time
 * and the name used in XML and property maps, with the type manager doing the lookup both ways.
 * Only the name is saved, so stored messages do not depend on id values.
 */
#include "core/message/ZKUMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUMessage(*this);
}

void ZKUMessage::loadXML(ZKUXMLNode const& node)
{
    mTypeId = ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(
        node.getAttrStringToken(ktypeToken.getToken(), ZKStringToken::sEmptyString));
}

void ZKUMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    mTypeId = ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(
        map.getStringToken(ktypeToken, ZKStringToken::sEmptyString));
}

void ZKUMessage::saveToPropertyMap(IZKPropertyMap& map) const
{
    map.setProperty(ktypeToken, ZKUMessageTypeManager::getMessageTypeManager()->findNameById(mTypeId),
                    kAllocBucketLoading);
}
