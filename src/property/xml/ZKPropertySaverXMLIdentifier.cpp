/*
 * Takes the string token out of the identifier and stores it as the node's value attribute.
 */
#include "property/xml/ZKPropertySaverXMLIdentifier.h"

#include "core/string/ZKIdentifier.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLIdentifier::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeStringToken(ZKPropertyXML::kValString, value.get<ZKIdentifier>().getToken());
}
