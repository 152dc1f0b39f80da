/*
 * Reads up to three floats from val into a vector.
 */
#include "property/xml/ZKPropertyLoaderXMLVector3.h"

#include "core/math/ZKUVector3.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLVector3::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // Preset to zero because a short list is accepted: "1 2" becomes (1, 2, 0). The count is not
    // looked at.
    float numbers[3] = {0.0f, 0.0f, 0.0f};
    int count = 0;
    node.getAttrFloatVector(ZKPropertyXML::kValString, numbers, count, 3);
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKUVector3(numbers[0], numbers[1], numbers[2]));
}
