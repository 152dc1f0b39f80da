/*
 * Reads val into a local buffer and makes the token from it. The buffer belongs to the call, so
 * unlike a loader with a member buffer this one keeps no state between values.
 */
#include "property/xml/ZKPropertyLoaderXMLUnicodeStringToken.h"

#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLUnicodeStringToken::loadProperty(ZKUXMLNode const& node,
                                                                     eAllocBucket bucket)
{
    ZKUnicodeString text;
    node.getAttrUnicodeString(text, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, ZKUnicodeStringToken(text));
}
