/*
 * Saves a string token property by passing the token itself to the node's "val" attribute.
 */
#include "property/xml/ZKPropertySaverXMLStringToken.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLStringToken::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeStringToken(ZKPropertyXML::kValString, value.get<ZKStringToken>());
}
