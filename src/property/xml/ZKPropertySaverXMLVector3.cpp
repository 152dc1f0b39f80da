/*
 * Saves a three-component vector by copying x, y and z in order into a local array, which the
 * float list setter takes.
 */
#include "property/xml/ZKPropertySaverXMLVector3.h"

#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLVector3::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKUVector3 const& vector = value.get<ZKUVector3>();
    float const numbers[3] = {vector.x, vector.y, vector.z};
    node.setAttributeFloatVector(ZKPropertyXML::kValString, numbers, 3);
}
