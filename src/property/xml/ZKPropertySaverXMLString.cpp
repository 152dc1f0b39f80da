/*
 * Saves a string property by handing its text unchanged to the node as the "val" attribute.
 */
#include "property/xml/ZKPropertySaverXMLString.h"

#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLString::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeString(ZKPropertyXML::kValString, value.get<ZKString>());
}
