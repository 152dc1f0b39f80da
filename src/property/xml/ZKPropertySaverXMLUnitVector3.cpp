/*
 * Saves a unit vector property by taking the plain vector inside it and writing x, y and z, in
 * that order, as one float list.
 */
#include "property/xml/ZKPropertySaverXMLUnitVector3.h"

#include "core/math/ZKUVectorUnit.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLUnitVector3::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKUVector3 const& vector = value.get<ZKUVectorUnit>().getVector();
    float const numbers[3] = {vector.x, vector.y, vector.z};
    node.setAttributeFloatVector(ZKPropertyXML::kValString, numbers, 3);
}
