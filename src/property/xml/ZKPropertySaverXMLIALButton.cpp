/*
 * Writes a button value as the name the converter finds for it; the enum is cast because the
 * lookup works on plain numbers.
 */
#include "property/xml/ZKPropertySaverXMLIALButton.h"

#include "core/platform/IALButton.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLIALButton::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeStringToken(
        ZKPropertyXML::kValString,
        mConverter.convertEnumToString(static_cast<unsigned int>(value.get<IALButton>())));
}
