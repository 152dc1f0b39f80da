/*
 * Saves a Unicode string property by converting it into a temporary ZKString first, since the
 * attribute is set from that string type.
 */
#include "property/xml/ZKPropertySaverXMLUnicodeString.h"

#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLUnicodeString::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKString text;
    text.convert(value.get<ZKUnicodeString>().c_str());
    node.setAttributeString(ZKPropertyXML::kValString, text);
}
