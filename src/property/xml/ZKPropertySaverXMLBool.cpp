/*
 * Reads the bool from the property value and stores it as the node's value attribute.
 */
#include "property/xml/ZKPropertySaverXMLBool.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLBool::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeBoolean(ZKPropertyXML::kValString, value.get<bool>());
}
