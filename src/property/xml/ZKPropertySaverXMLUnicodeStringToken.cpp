/*
 * Saves a Unicode token property by fetching the token's string, converting it into a temporary
 * ZKString and setting "val" from that.
 */
#include "property/xml/ZKPropertySaverXMLUnicodeStringToken.h"

#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLUnicodeStringToken::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKString text;
    text.convert(value.get<ZKUnicodeStringToken>().getStr().c_str());
    node.setAttributeString(ZKPropertyXML::kValString, text);
}
