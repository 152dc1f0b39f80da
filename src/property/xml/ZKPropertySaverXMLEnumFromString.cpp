/*
 * Writes an int property as the name its converter gives for it.
 */
#include "property/xml/ZKPropertySaverXMLEnumFromString.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLEnumFromString::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    // The lookup takes an unsigned number, so -1 is looked up as 4294967295.
    node.setAttributeStringToken(ZKPropertyXML::kValString,
                                 mConverter.convertEnumToString(static_cast<unsigned int>(value.get<int>())));
}
