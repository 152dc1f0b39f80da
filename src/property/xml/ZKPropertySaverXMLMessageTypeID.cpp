/*
 * Looks up the name of a message type id in the finder and writes that name, not the number, to
 * the node.
 */
#include "property/xml/ZKPropertySaverXMLMessageTypeID.h"

#include "core/message/ZKUIMessageTypeIDFinder.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLMessageTypeID::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeStringToken(ZKPropertyXML::kValString, mFinder.findNameById(value.get<unsigned int>()));
}
