/*
 * Carries a layout name inside the message's property map, without a field of its own.
 * Construction and both loads write it through the same setter, so whatever copies or reads the
 * map gets the name too. Loading runs the base first and then sets the name in the map that
 * leaves.
 */
#include "ui/message/ZKGUIMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"

#include <utility>

ZKGUIMessage::ZKGUIMessage(unsigned int type, ZKStringToken const& name) : ZKGUIMessage(type, name, nullptr) {}

ZKGUIMessage::ZKGUIMessage(unsigned int type, ZKStringToken const& name, ZKURefCountedPtr<IZKPropertyMap> data)
    : ZKPropertyMapMessage(type, std::move(data))
{
    setGUILayoutName(name);
}

ZKUMessage* ZKGUIMessage::clone() const
{
    return new (kAllocBucketMessages) ZKGUIMessage(getTypeId(), getGUILayoutName(), clonePropMap());
}

void ZKGUIMessage::loadXML(ZKUXMLNode const& node)
{
    ZKPropertyMapMessage::loadXML(node);
    if (ZKUXMLAttribute const* const attribute = node.getNamedAttribute(kGUINameToken.getToken()))
    {
        // The attribute wins over a name that came with the map.
        setGUILayoutName(attribute->getValue());
    }
}

void ZKGUIMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKPropertyMapMessage::loadFromPropertyMap(map);
    if (ZKStringToken const* const name = map.getCheckedPointer<ZKStringToken>(kGUINameToken))
    {
        setGUILayoutName(*name);
    }
}

ZKStringToken const& ZKGUIMessage::getGUILayoutName() const
{
    // Relies on the map being there, whereas the setter does nothing without one.
    return getVal()->getStringToken(kGUINameToken);
}

void ZKGUIMessage::setGUILayoutName(ZKStringToken const& name)
{
    if (ZKURefCountedPtr<IZKPropertyMap> const map = getVal())
    {
        map->setProperty(kGUINameToken, name, kAllocBucketName);
    }
}
