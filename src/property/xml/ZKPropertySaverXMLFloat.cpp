/*
 * Reads the float from the property value and stores it as the node's value attribute.
 */
#include "property/xml/ZKPropertySaverXMLFloat.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLFloat::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeFloat(ZKPropertyXML::kValString, value.get<float>());
}
