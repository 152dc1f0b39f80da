/*
 * Copies an int message and loads its value from XML or a property map. Both loaders let the base
 * class read first, then try a name through the converter if there is one, and read the plain
 * number only when no name was found.
 */
#include "core/message/ZKUIntMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/StringToEnumConverter.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUIntMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUIntMessage(*this);
}

void ZKUIntMessage::loadXML(ZKUXMLNode const& node)
{
    // Built once, on the first call, and reused by all int messages.
    static ZKStringToken const sEnumAttribute("enum");
    ZKUMessage::loadXML(node);
    if (mpConverter != nullptr)
    {
        ZKStringToken const& name = node.getAttrStringToken(sEnumAttribute, ZKStringToken::sEmptyString);
        // An empty name counts as no name, so "val" is read instead.
        if (!name.empty())
        {
            mValue = static_cast<int>(mpConverter->convertStringToEnum(name));
            // Leaving here makes the name win: if it converts to 7 beside val="3", the value stays
            // 7.
            return;
        }
    }
    mValue = node.getAttrInt(kvalToken.getToken(), mValue);
}

void ZKUIntMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    if (mpConverter != nullptr)
    {
        // The pointer tells a missing key from an empty name, so an empty name still goes to the
        // converter, unlike in XML.
        if (ZKStringToken const* name = map.getPropertyPointerConst<ZKStringToken>(kEnumValToken))
        {
            mValue = static_cast<int>(mpConverter->convertStringToEnum(*name));
            return;
        }
    }
    mValue = map.getInt(kIntValueToken, mValue);
}
