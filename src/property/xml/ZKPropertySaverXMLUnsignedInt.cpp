/*
 * Saves an unsigned int property through the unsigned setter, with no conversion to a signed type
 * on the way.
 */
#include "property/xml/ZKPropertySaverXMLUnsignedInt.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLUnsignedInt::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeUInt(ZKPropertyXML::kValString, value.get<unsigned int>());
}
