/*
 * Reads up to two floats from val into a vector.
 */
#include "property/xml/ZKPropertyLoaderXMLVector2.h"

#include "core/math/ZKUVector2.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLVector2::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // The zeros stand in for numbers that are not given: "3" becomes (3, 0). The count is not
    // looked at.
    float numbers[2] = {0.0f, 0.0f};
    int count = 0;
    node.getAttrFloatVector(ZKPropertyXML::kValString, numbers, count, 2);
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, ZKUVector2(numbers[0], numbers[1]));
}
