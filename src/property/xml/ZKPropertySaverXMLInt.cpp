/*
 * Reads the int from the property value and stores it as the node's value attribute.
 */
#include "property/xml/ZKPropertySaverXMLInt.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLInt::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeInt(ZKPropertyXML::kValString, value.get<int>());
}
