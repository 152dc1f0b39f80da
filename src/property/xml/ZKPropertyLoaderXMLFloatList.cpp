/*
 * Parses the numbers of "val" into a temporary vector, then copies them in order into the list
 * value.
 */
#include "property/xml/ZKPropertyLoaderXMLFloatList.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

#include <vector>

ZKPropertyValue* ZKPropertyLoaderXMLFloatList::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // Starts empty, so when no number is added the value is made from an empty list.
    std::vector<float> numbers;
    node.getAttrFloatSTLVector(ZKPropertyXML::kValString, numbers);
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKPropertyFloatList(numbers.begin(), numbers.end()));
}
