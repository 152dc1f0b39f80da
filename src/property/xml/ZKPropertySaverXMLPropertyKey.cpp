/*
 * Takes the string token out of the property key and stores it as the node's value attribute.
 */
#include "property/xml/ZKPropertySaverXMLPropertyKey.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLPropertyKey::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeStringToken(ZKPropertyXML::kValString, value.get<ZKPropertyKey>().getToken());
}
