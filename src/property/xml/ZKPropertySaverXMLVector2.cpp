/*
 * Saves a two-component vector by copying x and then y into a local array, the contiguous form the
 * float list setter takes.
 */
#include "property/xml/ZKPropertySaverXMLVector2.h"

#include "core/math/ZKUVector2.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLVector2::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    ZKUVector2 const& vector = value.get<ZKUVector2>();
    float const numbers[2] = {vector.x, vector.y};
    node.setAttributeFloatVector(ZKPropertyXML::kValString, numbers, 2);
}
