/*
 * Clones and loads a message with one wide string token. The XML loader assigns only after a
 * successful read, while the property map loader assigns in any case, so only the first can keep
 * an earlier value.
 */
#include "core/message/ZKUnicodeStringTokenMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUWideAttributeReader.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUMessage* ZKUnicodeStringTokenMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUnicodeStringTokenMessage(*this);
}

void ZKUnicodeStringTokenMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    // The extra element is for the terminator, which the reader counts as part of the capacity.
    char16_t text[kMaxXMLLength + 1];
    if (ZKUWideAttributeReader::read(node, kvalToken.getToken(), text, kMaxXMLLength + 1))
    {
        mValue = ZKUnicodeStringToken(text);
    }
}

void ZKUnicodeStringTokenMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    mValue = map.getUnicodeStringToken(kUnicodeStringTokenValueToken, ZKUnicodeStringToken());
}
