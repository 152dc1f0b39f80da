/*
 * Takes the GUID out of the entity handle and writes it to the node as an unsigned number
 * attribute.
 */
#include "property/xml/ZKPropertySaverXMLEntityHandle.h"

#include "core/math/ZKEntityHandle.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLEntityHandle::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    node.setAttributeUInt(ZKPropertyXML::kValString, value.get<ZKEntityHandle>().getGUID());
}
