/*
 * Converts the C string of the resource name into a ZKString and writes that text as the node's
 * value attribute.
 */
#include "property/xml/ZKPropertySaverXMLResource.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLResource::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKString text;
    text.convert(value.get<ZKUResourceName>().getStr().c_str());
    node.setAttributeString(ZKPropertyXML::kValString, text);
}
